#pragma once
// A scripted host for unit tests: a real DOS machine over a temporary root, keys and mouse
// clicks played from a queue, answers queued per dialogue, and a record of everything the
// program asked the host to show, print or start.
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/test_bytes.hpp"
#include "hostapi/host.hpp"
#include "support/temp_root.hpp"

namespace gtd::test {

// Thrown by read_key (and the dialogues that wait for the operator) when the program waits for
// input the test did not script; gtest reports it instead of the test hanging.
struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("the program waits for input the test did not script") {}
};

// Everything printed ends up here (spooled jobs are kept apart in FakeHost::spooled).
class RecordingPrinter : public dos::PrinterSink {
  public:
    bool write(std::span<const std::uint8_t> bytes) override {
        if (offline) return false;
        printed.insert(printed.end(), bytes.begin(), bytes.end());
        return true;
    }
    Bytes printed;
    bool offline = false;
};

class FakeHost : public Host {
  public:
    // On a fresh temporary root of its own, or on a given root.
    FakeHost();
    explicit FakeHost(const std::filesystem::path& root);
    ~FakeHost() override;

    // The temporary root (only for the default constructor).
    TempRoot& temp_root() { return *own_root_; }
    const std::filesystem::path& root() const { return root_; }
    dos::VirtualClock& clock() { return *clock_; }

    // --- script
    void queue_key(key::Code k) { input_.push_back(Input{k, {}}); }
    void queue_keys(std::initializer_list<key::Code> keys);
    // Each byte of a code page 866 text as the key typing it gives.
    void queue_text(ByteSpan text);
    // read_key gives FFFFh for it; mouse() then reports the click.
    void queue_click(int column, int row, std::uint16_t buttons = 1, bool shift = false);
    void queue_answer(std::uint16_t answer) { answers_.push_back(answer); }  // ask_yes_no
    // input_box: the text typed, or nullopt for a cancelled box.
    void queue_input(std::optional<Bytes> text) { inputs_.push_back(std::move(text)); }
    // choose_record: the record chosen, or nullopt for Esc.
    void queue_choice(std::optional<Bytes> record) { choices_.push_back(std::move(record)); }
    // edit_field: the new field text (blank-padded to the field, nullopt leaves it) and the
    // key that ends the edit. Without a queued edit the next scripted key ends it unchanged.
    struct Edit {
        std::optional<Bytes> text;
        key::Code key = key::Enter;
        bool mouse = false;
    };
    void queue_edit(Edit edit) { edits_.push_back(std::move(edit)); }
    // Called for every edit_field before the queue is looked at; returning a value ends it.
    std::function<std::optional<FieldEditEnd>(const FieldEdit&)> on_edit_field;
    // Called before every key is read (host function 05h), e.g. to look at the screen.
    std::function<void()> on_read_key;
    bool script_done() const { return input_.empty(); }

    // A suite program run_program can start (path compared case-blind, e.g. "dat\_optset.exe").
    void register_program(std::string_view path, std::function<int(Host&)> entry);

    // --- settings of the fake
    std::uint16_t version = 4;  // presence(); 0 = no host answers
    std::uint16_t mode = 0;     // start_mode()
    screen::Modifier modifier = screen::Modifier::none;
    std::uint16_t printer_ready_answer = 0;
    std::uint16_t outside_result = 0;  // run_outside / execute
    // When set, execute runs it (the outside program's stand-in) and returns what it returns.
    std::function<std::uint16_t(std::string_view path)> on_execute;
    std::map<std::pair<std::uint16_t, std::uint16_t>, std::uint8_t> colours;  // default 07h
    Position text_window_position{1, 1};  // top left frame corner of each text window (0Fh/3Dh)
    Bytes calculator_result;              // put into the exchange buffer by calculator()
    // Sets what the operator holds; with the key-bar hook installed row 24 follows it.
    void hold(screen::Modifier m);

    // --- record
    Bytes console;                 // console_write
    std::vector<Bytes> messages;   // message
    std::vector<Bytes> questions;  // ask_yes_no
    std::vector<Bytes> titles, text_windows, progress_texts, viewed_texts;
    std::vector<Rect> opened_windows, framed_windows;
    std::vector<std::uint8_t> frame_colours;
    int closed_windows = 0, shadows = 0, refreshes = 0, key_bar_resets = 0;
    std::uint16_t style = 5;
    std::vector<FieldEdit> field_edits;  // each call as made (text spans point at the caller)
    std::vector<std::string> dictionaries_chosen;
    std::vector<std::array<std::uint8_t, 12>> help_topics;
    std::vector<std::string> tools;  // "rate_card", "calendar", "calculator", ...
    std::vector<std::string> programs_run, outside_run;
    std::vector<std::pair<std::string, std::string>> executed;
    struct SpoolJob {
        Bytes bytes;
        std::uint16_t document = 0;
        std::string file;  // spool_file: the name taken from the exchange buffer
    };
    std::vector<SpoolJob> spooled;
    std::uint16_t spool_answer = kDone;  // what spool_bytes and spool_file give
    int spool_cancels = 0, spool_status_shown = 0;
    int spool_groups = 0;                      // spool_group_begin calls
    std::uint16_t spool_group_answer = kDone;  // what spool_group_end gives
    struct Sort {
        std::uint16_t segment, count, paragraphs_each, key_offset;
    };
    std::vector<Sort> sorts;
    int exclusive_depth = 0, exclusive_sections = 0;
    RecordingPrinter printer;

    // Key labels 1-10 as set; the hook lines as installed (nullopt: none).
    std::array<std::array<std::uint8_t, 6>, 10> key_labels{};
    struct HookLines {
        std::array<std::uint8_t, 80> plain, ctrl, alt;
    };
    std::optional<HookLines> hook;
    int hook_installs = 0, hook_removals = 0;
    int window_depth() const { return static_cast<int>(saved_screens_.size()); }

    std::array<std::array<std::uint8_t, 3>, 8> settings{};  // 03h 01h then 1 for yes
    bool settings_fail = false;  // every write_setting fails (a full or read-only disk)
    std::array<std::uint8_t, 4096> exchange_buffer{};
    std::array<std::uint8_t, 64> printer_block_bytes{};
    std::uint32_t value = 0;

    // Screen text of a row (code page 866 bytes) and the attribute of a cell.
    Bytes row_text(int row, int from = 0, int count = 80) const;
    std::uint8_t attribute(int column, int row) const { return video_.at(column, row).attr; }

    // --- Host
    std::uint16_t presence() override { return version; }
    dos::Machine& dos() override { return *machine_; }
    screen::VideoBuffer& video() override { return video_; }
    void console_write(ByteSpan text) override;
    void open_window(Rect r) override;
    void frame_window(Rect r, std::uint8_t colour) override;
    void shadow_window() override { ++shadows; }
    void title_window(ByteSpan title) override { titles.emplace_back(title.begin(), title.end()); }
    void close_window() override;
    void text_window(ByteSpan lines, std::uint8_t colour) override;
    Position text_window_at(ByteSpan lines, std::uint8_t colour) override;
    void open_progress(ByteSpan text, std::uint8_t colour) override;
    void renew_progress(ByteSpan text) override;
    void text_style(std::uint16_t s) override { style = s; }
    void refresh() override { ++refreshes; }
    void save_key_labels() override { saved_labels_.push_back(key_labels); }
    void restore_key_labels() override;
    void clear_key_labels() override;
    void reset_key_bar() override;
    void set_key_label(int key_number, std::span<const std::uint8_t, 6> label) override;
    void install_key_bar_hook(const KeyBarLines* lines) override;
    screen::Modifier held_modifier() override { return modifier; }
    std::uint16_t read_key(bool wait = true) override;
    void push_key(key::Code k) override { input_.push_front(Input{k, {}}); }
    MouseState mouse() override { return last_click_; }
    key::Code key_bar_click() override;
    FieldEditEnd edit_field(const FieldEdit& field) override;
    void message(ByteSpan text) override { messages.emplace_back(text.begin(), text.end()); }
    std::uint16_t ask_yes_no(ByteSpan question) override;
    std::uint16_t input_box(MutableBytes buffer, std::uint16_t maximum) override;
    void view_text(ByteSpan text) override { viewed_texts.emplace_back(text.begin(), text.end()); }
    std::uint16_t choose_record(std::string_view dictionary_path, ByteSpan header,
                                MutableBytes answer) override;
    void help(std::span<const std::uint8_t, 12> topic) override;
    std::uint8_t colour(std::uint16_t group, std::uint16_t index) override;
    std::uint8_t upper(std::uint8_t ch) override { return cp866::upper(ch); }
    void sort(std::uint16_t segment, std::uint16_t count, std::uint16_t paragraphs_each,
              std::uint16_t key_offset) override;
    void change_extension(ByteSpan path, ByteSpan extension, MutableBytes result) override;
    void rate_card() override { tools.emplace_back("rate_card"); }
    void calendar() override { tools.emplace_back("calendar"); }
    void calculator() override;
    void typewriter() override { tools.emplace_back("typewriter"); }
    void dos_shell() override { tools.emplace_back("dos_shell"); }
    void windows() override { tools.emplace_back("windows"); }
    std::uint16_t run_program(std::string_view path) override;
    std::uint16_t run_outside(std::string_view name) override;
    std::uint16_t execute(std::string_view path, std::string_view arguments) override;
    std::uint16_t spool_bytes(ByteSpan bytes, std::uint16_t document) override;
    std::uint16_t spool_file(std::uint16_t document) override;
    void spool_cancel() override { ++spool_cancels; }
    void spool_status() override { ++spool_status_shown; }
    void spool_group_begin() override { ++spool_groups; }
    std::uint16_t spool_group_end() override { return spool_group_answer; }
    std::uint16_t printer_ready() override { return printer_ready_answer; }
    void read_setting(std::uint16_t n, MutableBytes buffer) override;
    std::uint16_t write_setting(std::uint16_t n, ByteSpan bytes) override;
    std::uint8_t setting_is_yes(std::uint16_t n) override;
    MutableBytes exchange() override { return exchange_buffer; }
    void exchange_get(MutableBytes to) override;
    void exchange_put(ByteSpan from) override;
    std::uint32_t& host_value() override { return value; }
    std::uint16_t start_mode() override { return mode; }
    MutableBytes printer_block() override { return printer_block_bytes; }
    void begin_exclusive() override;
    void end_exclusive() override { --exclusive_depth; }

  private:
    struct Input {
        key::Code key;
        std::optional<MouseState> click;
    };
    void show_hook_row();

    explicit FakeHost(std::unique_ptr<TempRoot> own_root);
    void start_machine();

    std::unique_ptr<TempRoot> own_root_;
    std::filesystem::path root_;
    dos::VirtualClock* clock_ = nullptr;
    std::unique_ptr<dos::Machine> machine_;
    screen::VideoBuffer video_;
    std::deque<Input> input_;
    std::deque<std::uint16_t> answers_;
    std::deque<std::optional<Bytes>> inputs_, choices_;
    std::deque<Edit> edits_;
    MouseState last_click_;
    // A window on the stack: the cells under it saved for close_window.
    void push_window(Rect r);
    void draw_frame(Rect r, std::uint8_t colour);
    std::vector<std::vector<screen::Cell>> saved_screens_;
    std::vector<Rect> window_rects_;
    std::vector<std::array<std::array<std::uint8_t, 6>, 10>> saved_labels_;
    std::map<std::string, std::function<int(Host&)>> programs_;
};

}  // namespace gtd::test
