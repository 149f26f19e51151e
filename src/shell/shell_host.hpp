#pragma once
// The host: every host and exchange function over the machine, one screen backend and the
// program table. Each method says which function it is; the boxes, the field editor, the
// chooser and program starts live in their own files.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hostapi/host.hpp"
#include "shell/console.hpp"
#include "shell/dialogs.hpp"
#include "shell/field_editor.hpp"
#include "shell/host_settings.hpp"
#include "shell/program_table.hpp"
#include "shell/session.hpp"
#include "shell/spooler.hpp"

namespace gtd::shell {

inline constexpr std::size_t kExchangeSize = 4096;

class ShellHost final : public Host {
  public:
    ShellHost(dos::Machine& machine, screen::Backend& backend, HostSettings& settings,
              Spooler& spooler, ProgramTable programs, SessionOptions options);

    std::uint16_t presence() override;
    dos::Machine& dos() override { return machine_; }
    screen::VideoBuffer& video() override { return video_; }
    void console_write(ByteSpan text) override;

    void open_window(Rect r) override;
    void frame_window(Rect r, std::uint8_t colour) override;
    void shadow_window() override;
    void title_window(ByteSpan title) override;
    void close_window() override;
    void text_window(ByteSpan lines, std::uint8_t colour) override;
    Position text_window_at(ByteSpan lines, std::uint8_t colour) override;
    void open_progress(ByteSpan text, std::uint8_t colour) override;
    void renew_progress(ByteSpan text) override;
    void text_style(std::uint16_t style) override;
    void refresh() override;

    void save_key_labels() override;
    void restore_key_labels() override;
    void clear_key_labels() override;
    void reset_key_bar() override;
    void set_key_label(int key_number, std::span<const std::uint8_t, 6> label) override;
    void install_key_bar_hook(const KeyBarLines* lines) override;
    screen::Modifier held_modifier() override;

    std::uint16_t read_key(bool wait = true) override;
    void push_key(key::Code k) override;
    MouseState mouse() override;
    key::Code key_bar_click() override;

    FieldEditEnd edit_field(const FieldEdit& field) override;
    void message(ByteSpan text) override;
    std::uint16_t ask_yes_no(ByteSpan question) override;
    std::uint16_t input_box(MutableBytes buffer, std::uint16_t maximum) override;
    void view_text(ByteSpan text) override;
    std::uint16_t choose_record(std::string_view dictionary_path, ByteSpan header,
                                MutableBytes answer) override;
    void help(std::span<const std::uint8_t, 12> topic) override;

    std::uint8_t colour(std::uint16_t group, std::uint16_t index) override;
    std::uint8_t upper(std::uint8_t ch) override;
    void sort(std::uint16_t segment, std::uint16_t count, std::uint16_t paragraphs_each,
              std::uint16_t key_offset) override;
    void change_extension(ByteSpan path, ByteSpan extension, MutableBytes result) override;
    void rate_card() override;
    void calendar() override;
    void calculator() override;
    void typewriter() override;
    void dos_shell() override;
    void windows() override;

    std::uint16_t run_program(std::string_view path) override;
    std::uint16_t run_outside(std::string_view name) override;
    std::uint16_t execute(std::string_view path, std::string_view arguments) override;

    std::uint16_t spool_bytes(ByteSpan bytes, std::uint16_t document) override;
    std::uint16_t spool_file(std::uint16_t document) override;
    void spool_cancel() override;
    void spool_status() override;
    void spool_group_begin() override;
    std::uint16_t spool_group_end() override;
    std::uint16_t printer_ready() override;

    void read_setting(std::uint16_t n, MutableBytes buffer) override;
    std::uint16_t write_setting(std::uint16_t n, ByteSpan bytes) override;
    std::uint8_t setting_is_yes(std::uint16_t n) override;

    MutableBytes exchange() override { return exchange_; }
    void exchange_get(MutableBytes to) override;
    void exchange_put(ByteSpan from) override;
    std::uint32_t& host_value() override;
    std::uint16_t start_mode() override { return start_mode_; }
    MutableBytes printer_block() override;
    void begin_exclusive() override;
    void end_exclusive() override;

    // --- the session's side
    // A program of the table by its shipped name, case-blind; nullptr when there is none.
    const Program* find_program(std::string_view name) const;
    // Its file dat\<name>.exe is in the root.
    bool program_installed(const Program& program);
    // Runs a program as a start of its own: a new PSP, its own window level and start mode;
    // whatever it leaves (windows, blocks, key labels, screen) is taken back when it ends.
    // Its exit code; ScriptEnded passes through.
    int start(const Program& program, std::uint16_t start_mode);
    // One line for each program that ended with exit code 1: its name and the file it
    // failed on, when one failed.
    const std::vector<std::string>& fatal_notes() const { return fatal_notes_; }
    void note_fatal_end(std::string_view program);
    // " Программа <name> не может быть запущена " in the message box.
    void cannot_start(std::string_view name);
    ProgramTable programs() const { return programs_; }
    Console& console() { return console_; }

  private:
    // Runs an outside process in the root with the screen given to it meanwhile.
    int run_suspended(const std::vector<std::string>& argv);
    void scroll_up();

    dos::Machine& machine_;
    screen::Backend& backend_;
    HostSettings& settings_;
    Spooler& spooler_;
    ProgramTable programs_;
    SessionOptions options_;

    screen::VideoBuffer video_;
    Palette palette_;
    KeyBar key_bar_;
    WindowStack windows_;
    KeyInput keys_;
    Console console_;
    FieldEditor field_editor_;
    ProgressBox progress_;

    std::array<std::uint8_t, kExchangeSize> exchange_{};
    std::uint16_t start_mode_ = 0;
    std::uint16_t text_style_ = 0;
    int exclusive_depth_ = 0;
    int nesting_ = 0;  // programs running
    std::vector<std::string> fatal_notes_;
};

}  // namespace gtd::shell
