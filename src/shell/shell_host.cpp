#include "shell/shell_host.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/dictionary_format.hpp"
#include "formats/help_topics.hpp"
#include "shell/entry_sort.hpp"
#include "shell/host_tools.hpp"
#include "shell/record_chooser.hpp"
#include "shell/text_lines.hpp"
#include "shell/text_viewer.hpp"

namespace gtd::shell {

namespace {

constexpr std::uint8_t kCr = 0x0D, kLf = 0x0A, kBackspace = 0x08, kTab = 0x09, kBell = 0x07;
constexpr int kTabStop = 8;
constexpr std::uint16_t kMarkedStyle = 1;  // 1Ch: lines written meanwhile stand out
constexpr std::uint8_t kMarkedForeground = 0x0E;
constexpr std::uint8_t kScrolledInAttribute = 0x07;
constexpr std::uint16_t kPrinterNotReady = 1;
constexpr std::size_t kParagraph = 16;
constexpr std::size_t kExtensionWidth = 3;

constexpr auto kHelpTitle = " ПОМОЩЬ "_cp;
const HelpTopic kChooserHelp = help_topic_named("chooser");
constexpr auto kNoHelp = " Справка по этой теме отсутствует "_cp;
constexpr auto kNotAvailable = " Эта функция в системе недоступна "_cp;
constexpr auto kNoWindows = " Работа с MS-Windows в системе недоступна "_cp;
constexpr auto kNoShell = " Командный процессор не может быть запущен "_cp;
constexpr auto kQueueEmpty = " Очередь печати пуста "_cp;
constexpr auto kQueueTitle = " Очередь печати: "_cp;
constexpr auto kQueueDocument = "  документ "_cp;
constexpr auto kQueueBytes = " байт "_cp;
constexpr std::string_view kRateCardProgram = "ratvw";

void append(std::vector<std::uint8_t>& out, ByteSpan bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}
void append(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

std::string as_string(ByteSpan bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

ShellHost::ShellHost(dos::Machine& machine, screen::Backend& backend, HostSettings& settings,
                     Spooler& spooler, ProgramTable programs, SessionOptions options)
    : machine_(machine),
      backend_(backend),
      settings_(settings),
      spooler_(spooler),
      programs_(programs),
      options_(std::move(options)),
      palette_(machine.files),
      key_bar_(video_, palette_),
      windows_(video_, key_bar_),
      keys_(backend, video_, key_bar_, options_.virtual_clock),
      console_{video_, windows_, key_bar_, keys_, palette_} {}

// presence query (INT 2Fh, AH=DFh)
std::uint16_t ShellHost::presence() {
    return options_.host_version;
}

// DOS character output (02h/09h): teletype at the cursor, scrolling the screen at the bottom
void ShellHost::console_write(ByteSpan text) {
    screen::Cursor& c = video_.cursor;
    c.column = std::clamp(c.column, 0, screen::kColumns - 1);
    c.row = std::clamp(c.row, 0, screen::kRows - 1);
    auto new_line = [&] {
        c.column = 0;
        if (++c.row == screen::kRows) {
            scroll_up();
            c.row = screen::kRows - 1;
        }
    };
    for (std::uint8_t b : text) {
        switch (b) {
            case kCr:
                c.column = 0;
                break;
            case kLf:
                if (++c.row == screen::kRows) {
                    scroll_up();
                    c.row = screen::kRows - 1;
                }
                break;
            case kBackspace:
                c.column = std::max(c.column - 1, 0);
                break;
            case kBell:
                break;
            case kTab:
                c.column = (c.column / kTabStop + 1) * kTabStop;
                if (c.column >= screen::kColumns) new_line();
                break;
            default: {
                screen::Cell& cell = video_.at(c.column, c.row);
                cell.ch = b;
                if (text_style_ == kMarkedStyle)
                    cell.attr = static_cast<std::uint8_t>((cell.attr & 0xF0) | kMarkedForeground);
                if (++c.column == screen::kColumns) new_line();
            }
        }
    }
}

void ShellHost::scroll_up() {
    auto cells = video_.cells();
    std::copy(cells.begin() + screen::kColumns, cells.end(), cells.begin());
    video_.fill(0, screen::kRows - 1, screen::kColumns - 1, screen::kRows - 1,
                screen::Cell{' ', kScrolledInAttribute});
}

// host function 01h
void ShellHost::open_window(Rect r) {
    windows_.open(r);
}
// host function 00h
void ShellHost::frame_window(Rect r, std::uint8_t colour) {
    windows_.frame(r, colour);
}
// host function 04h
void ShellHost::shadow_window() {
    windows_.shadow();
}
// host function 06h
void ShellHost::title_window(ByteSpan title) {
    windows_.title(title);
}
// host function 0Ah
void ShellHost::close_window() {
    windows_.close();
}
// host function 0Fh
void ShellHost::text_window(ByteSpan lines, std::uint8_t colour) {
    open_text_window(console_, lines, colour);
}
// host function 3Dh
Host::Position ShellHost::text_window_at(ByteSpan lines, std::uint8_t colour) {
    return open_text_window(console_, lines, colour);
}
// host function 03h
void ShellHost::open_progress(ByteSpan text, std::uint8_t colour) {
    progress_.open(console_, text, colour);
}
// host function 36h
void ShellHost::renew_progress(ByteSpan text) {
    progress_.renew(console_, text);
}
// host function 1Ch
void ShellHost::text_style(std::uint16_t style) {
    text_style_ = style;
}
// host function 10h
void ShellHost::refresh() {
    keys_.present();
}

// host function 02h
void ShellHost::save_key_labels() {
    key_bar_.save();
}
// host function 09h
void ShellHost::restore_key_labels() {
    key_bar_.restore();
}
// host function 08h
void ShellHost::clear_key_labels() {
    key_bar_.clear();
}
// host function 19h
void ShellHost::reset_key_bar() {
    key_bar_.reset();
}
// host function 0Bh
void ShellHost::set_key_label(int key_number, std::span<const std::uint8_t, 6> label) {
    key_bar_.set_label(key_number, label);
}
// key-bar hook (keyboard interrupt of the programs)
void ShellHost::install_key_bar_hook(const KeyBarLines* lines) {
    key_bar_.install_hook(lines);
}
screen::Modifier ShellHost::held_modifier() {
    return key_bar_.held();
}

// host function 05h
std::uint16_t ShellHost::read_key(bool wait) {
    if (wait) machine_.port.flush();  // what a program printed shows before it waits
    return keys_.read_key(wait);
}
// host function 2Ah
void ShellHost::push_key(key::Code k) {
    keys_.push_key(k);
}
// host function 1Bh
MouseState ShellHost::mouse() {
    return keys_.mouse();
}
// host function 23h
key::Code ShellHost::key_bar_click() {
    return keys_.key_bar_click();
}

// host function 1Fh
FieldEditEnd ShellHost::edit_field(const FieldEdit& field) {
    return field_editor_.edit(console_, field);
}
// host function 27h
void ShellHost::message(ByteSpan text) {
    show_message(console_, text);
}
// host function 1Dh
std::uint16_t ShellHost::ask_yes_no(ByteSpan question) {
    return shell::ask_yes_no(console_, question);
}
// host function 31h
std::uint16_t ShellHost::input_box(MutableBytes buffer, std::uint16_t maximum) {
    return shell::input_box(console_, field_editor_, buffer, maximum);
}
// host function 32h
void ShellHost::view_text(ByteSpan text) {
    shell::view_text(console_, text);
}
// host function 26h
std::uint16_t ShellHost::choose_record(std::string_view dictionary_path, ByteSpan header,
                                       MutableBytes answer) {
    // F1: the dictionary's own topic where the root has a text for it, else the chooser's.
    const HelpTopic own = help_topic_of_file(dictionary_path);
    const std::function<void()> help_key = [&] {
        help(load_help_topic(machine_.files, own) ? own : kChooserHelp);
    };
    return shell::choose_record(console_, machine_.files, dictionary_path, header, answer,
                                help_key);
}
// host function 22h: the topic's text in the viewer
void ShellHost::help(std::span<const std::uint8_t, 12> topic) {
    if (auto text = load_help_topic(machine_.files, topic))
        shell::view_text(console_, *text, kHelpTitle);
    else
        show_message(console_, kNoHelp);
}

// host function 07h
std::uint8_t ShellHost::colour(std::uint16_t group, std::uint16_t index) {
    return palette_.colour(group, index);
}
// host function 0Ch
std::uint8_t ShellHost::upper(std::uint8_t ch) {
    return cp866::upper(ch);
}

// host function 13h: a stable sort, so entries with equal keys keep their order
void ShellHost::sort(std::uint16_t segment, std::uint16_t count, std::uint16_t paragraphs_each,
                     std::uint16_t key_offset) {
    const std::size_t size = std::size_t{paragraphs_each} * kParagraph;
    const std::uint64_t wanted =
        std::min<std::uint64_t>(std::uint64_t{count} * size, dos::Arena::kBytes);
    sort_entries(machine_.arena.bytes(FarPtr{segment, 0}, static_cast<std::uint32_t>(wanted)), size,
                 key_offset);
}

// host function 14h
void ShellHost::change_extension(ByteSpan path, ByteSpan extension, MutableBytes result) {
    if (result.empty()) return;
    ByteSpan ext = until_zero(extension);
    ext = ext.first(std::min(ext.size(), kExtensionWidth));
    std::string changed = formats::with_extension(as_string(until_zero(path)), as_string(ext));
    std::size_t n = std::min(changed.size(), result.size() - 1);
    std::copy_n(changed.begin(), n, result.begin());
    result[n] = 0;
}

// host function 29h: the rate card program of the suite, when it is there
void ShellHost::rate_card() {
    if (const Program* p = find_program(kRateCardProgram))
        start(*p, 0);
    else
        show_message(console_, kNotAvailable);
}

// host functions 2Bh-2Dh: the host's tools; a tool's windows go with it
void ShellHost::calendar() {
    std::size_t depth = windows_.depth();
    run_calendar(*this);
    windows_.close_to(depth);
}
void ShellHost::calculator() {
    std::size_t depth = windows_.depth();
    run_calculator(*this);
    windows_.close_to(depth);
}
void ShellHost::typewriter() {
    std::size_t depth = windows_.depth();
    run_typewriter(*this);
    windows_.close_to(depth);
}
// host function 2Eh
void ShellHost::dos_shell() {
    backend_.suspend();
    int code = run_dos_shell(machine_.files.drives().root);
    backend_.resume();
    if (code < 0) show_message(console_, kNoShell);
}
// host function 2Fh
void ShellHost::windows() {
    show_message(console_, kNoWindows);
}

// host function 3Ah: the job is kept, then printing goes on as far as the printer takes it
std::uint16_t ShellHost::spool_bytes(ByteSpan bytes, std::uint16_t document) {
    if (!spooler_.submit(bytes, document)) return kNotFound;
    spooler_.feed();
    return kDone;
}
// host function 38h
std::uint16_t ShellHost::spool_file(std::uint16_t document) {
    std::string name = as_string(until_zero(exchange_));
    auto bytes = machine_.files.read_file(name);
    if (!bytes.ok()) return kNotFound;
    return spool_bytes(bytes.value, document);
}
void ShellHost::spool_group_begin() {
    spooler_.begin_group();
}
std::uint16_t ShellHost::spool_group_end() {
    return spooler_.end_group() ? kDone : kNotFound;
}
// host function 35h
void ShellHost::spool_cancel() {
    spooler_.cancel_all();
}
// host function 37h
void ShellHost::spool_status() {
    auto jobs = spooler_.queue();
    if (jobs.empty()) {
        show_message(console_, kQueueEmpty);
        return;
    }
    std::vector<std::uint8_t> text;
    append(text, kQueueTitle);
    for (const SpoolJob& job : jobs) {
        append(text, "\r\n ");
        append(text, std::to_string(job.submission));
        append(text, kQueueDocument);
        append(text, std::to_string(job.document));
        append(text, ", ");
        append(text, std::to_string(job.size));
        append(text, kQueueBytes);
    }
    show_message(console_, text);
}
// host function 39h
std::uint16_t ShellHost::printer_ready() {
    return machine_.port.ready() ? kDone : kPrinterNotReady;
}

// host function 3Bh
void ShellHost::read_setting(std::uint16_t n, MutableBytes buffer) {
    if (n < 1 || n > HostSettings::kCount) return;
    auto value = settings_.bytes(n);
    std::copy_n(value.begin(), std::min(value.size(), buffer.size()), buffer.begin());
}
// host function 3Ch: stored at once
std::uint16_t ShellHost::write_setting(std::uint16_t n, ByteSpan bytes) {
    if (n < 1 || n > HostSettings::kCount) return kNotFound;
    settings_.set_bytes(n, bytes);
    return settings_.save(machine_.files) ? 0 : kNotFound;
}
// host function 3Fh
std::uint8_t ShellHost::setting_is_yes(std::uint16_t n) {
    return n >= 1 && n <= HostSettings::kCount && settings_.yes(n) ? 1 : 0;
}

// exchange function 3
void ShellHost::exchange_get(MutableBytes to) {
    std::copy_n(exchange_.begin(), std::min(to.size(), exchange_.size()), to.begin());
}
// exchange function 4
void ShellHost::exchange_put(ByteSpan from) {
    std::copy_n(from.begin(), std::min(from.size(), exchange_.size()), exchange_.begin());
}
// exchange function 5
std::uint32_t& ShellHost::host_value() {
    return settings_.host_value();
}
// exchange function 9
MutableBytes ShellHost::printer_block() {
    return settings_.printer_block();
}
// exchange function 1: one program runs at a time, so the bracket only has to nest
void ShellHost::begin_exclusive() {
    ++exclusive_depth_;
}
// exchange function 2
void ShellHost::end_exclusive() {
    exclusive_depth_ = std::max(exclusive_depth_ - 1, 0);
}

}  // namespace gtd::shell
