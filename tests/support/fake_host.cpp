/*
 * Stands in for the operator and the host services while a program is under test. Tests fill
 * queues and answer fields first; the program's calls then take entries from the front, and their
 * arguments go into public record lists. A call that waits for an answer throws ScriptEnded once
 * its queue is empty, so the script must be queued before the program runs. Windows live on two
 * parallel stacks, saved cells and rectangles, and drawing goes straight into the video buffer,
 * where tests can read it. The exchange buffer, settings and key labels keep their contents
 * between calls, so one program can leave data for the next.
 */
#include "support/fake_host.hpp"

#include <algorithm>

namespace gtd::test {

namespace {

// Single-line frame characters of code page 866.
constexpr std::uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9,
                       kHorizontal = 0xC4, kVertical = 0xB3;

// Folds A-Z only, so code page 866 letters compare exactly. Registration and lookup of programs
// both go through it.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Without a zero the whole span counts, so the result is always a valid length for it.
std::size_t zero_ended_length(ByteSpan text) {
    auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
    return static_cast<std::size_t>(end - text.begin());
}

// The lines of a text window: up to the first zero, separated by CR LF (or a lone CR or LF).
std::vector<ByteSpan> text_lines(ByteSpan text) {
    // The returned lines are views into the caller's bytes and stay valid only as long as those
    // do.
    text = text.first(zero_ended_length(text));
    std::vector<ByteSpan> lines;
    while (!text.empty()) {
        auto n = static_cast<std::size_t>(
            std::find_if(text.begin(), text.end(),
                         [](std::uint8_t b) { return b == '\r' || b == '\n'; }) -
            text.begin());
        lines.push_back(text.first(n));
        // CR LF counts as one break: in "AB\r\nC" n goes from 2 to 3 and the rest starts at "C".
        // The size test comes first so that a CR at the very end is not read past.
        if (n + 1 < text.size() && text[n] == '\r' && text[n + 1] == '\n') ++n;
        // The last line has no break after it, so n + 1 would lie one past the end without the
        // min. A break at the end of the text adds no empty line.
        text = text.subspan(std::min(n + 1, text.size()));
    }
    return lines;
}

// The shorter side sets the length. Bytes of the target beyond it keep their old values, and no
// zero is added.
void copy_into(MutableBytes to, ByteSpan from) {
    auto n = std::min(to.size(), from.size());
    std::copy_n(from.begin(), n, to.begin());
}

}  // namespace

FakeHost::FakeHost() : FakeHost(std::make_unique<TempRoot>()) {}

// root_ is read from own_root_, which works because own_root_ is declared first and so is
// initialised first.
FakeHost::FakeHost(std::unique_ptr<TempRoot> own_root)
    : own_root_(std::move(own_root)), root_(own_root_->path()) {
    start_machine();
}

// own_root_ stays null here, so temp_root() must not be used, and the given folder is not removed
// with the host.
FakeHost::FakeHost(const std::filesystem::path& root) : root_(root) {
    start_machine();
}

void FakeHost::start_machine() {
    dos::DriveMap drives{root_, root_ / "host" / "a", root_ / "host" / "b", 2};
    // Each fake starts at the same fixed moment, so tests do not depend on the real clock.
    auto clock = dos::make_virtual_clock(dos::Date{1996, 3, 15, 5}, dos::Time{10, 0, 0, 0});
    // The plain pointer has to be taken before the move, which empties the unique_ptr; from then
    // on the clock belongs to the machine.
    clock_ = clock.get();
    // printer is declared before machine_, so it already exists here and is destroyed after the
    // machine.
    machine_ = std::make_unique<dos::Machine>(drives, std::move(clock), printer);
    // setting_is_yes tests the third byte, so all settings start as no.
    for (auto& s : settings) s = {0x03, 0x01, 0x00};
    for (auto& label : key_labels) label.fill(' ');
}

FakeHost::~FakeHost() = default;

void FakeHost::queue_keys(std::initializer_list<key::Code> keys) {
    for (auto k : keys) queue_key(k);
}

void FakeHost::queue_text(ByteSpan text) {
    // The high byte comes from the typed key and the low byte is forced to the text's own byte: a
    // key of 1E41h for byte 61h would be queued as 1E61h.
    for (auto ch : text) queue_key(static_cast<key::Code>((key::typed(ch) & 0xFF00) | ch));
}

void FakeHost::queue_click(int column, int row, std::uint16_t buttons, bool shift) {
    // The position travels in the same queue entry as the key, so clicks keep their place among
    // the keys and mouse() changes only when the click is read.
    input_.push_back(Input{kMouseClick, MouseState{buttons, static_cast<std::uint8_t>(column),
                                                   static_cast<std::uint8_t>(row), shift}});
}

void FakeHost::register_program(std::string_view path, std::function<int(Host&)> entry) {
    programs_[lower(path)] = std::move(entry);
}

void FakeHost::hold(screen::Modifier m) {
    // Set before redrawing, because show_hook_row picks its line by this field.
    modifier = m;
    show_hook_row();
}

// Only the characters of the bottom row change; the attributes stay. A hook line has 80 bytes, so
// kColumns must not exceed that.
void FakeHost::show_hook_row() {
    if (!hook) return;
    const auto& line = modifier == screen::Modifier::ctrl  ? hook->ctrl
                       : modifier == screen::Modifier::alt ? hook->alt
                                                           : hook->plain;
    for (int column = 0; column < screen::kColumns; ++column)
        video_.at(column, screen::kRows - 1).ch = line[column];
}

// Cells past the right edge are dropped, so the result may be shorter than count: on 80 columns,
// from 70 with count 20 gives 10 bytes. The row and the start column are not clipped.
Bytes FakeHost::row_text(int row, int from, int count) const {
    Bytes out;
    for (int column = from; column < from + count && column < screen::kColumns; ++column)
        out.push_back(video_.at(column, row).ch);
    return out;
}

void FakeHost::console_write(ByteSpan text) {
    console.insert(console.end(), text.begin(), text.end());
}

// Only saves what lies under the window; nothing is drawn until frame_window.
void FakeHost::open_window(Rect r) {
    opened_windows.push_back(r);
    push_window(r);
}

// Both edges of the rectangle are inclusive, and cells off the screen are skipped. The rectangle
// is kept unclipped, since close_window applies the same limits again.
void FakeHost::push_window(Rect r) {
    std::vector<screen::Cell> saved;
    for (int row = r.top; row <= r.bottom && row < screen::kRows; ++row)
        for (int column = r.left; column <= r.right && column < screen::kColumns; ++column)
            saved.push_back(video_.at(column, row));
    saved_screens_.push_back(std::move(saved));
    window_rects_.push_back(r);
}

void FakeHost::frame_window(Rect r, std::uint8_t colour) {
    framed_windows.push_back(r);
    frame_colours.push_back(colour);
    draw_frame(r, colour);
}

void FakeHost::draw_frame(Rect r, std::uint8_t colour) {
    int right = std::min<int>(r.right, screen::kColumns - 1);
    int bottom = std::min<int>(r.bottom, screen::kRows - 1);
    // Sets the colour of the whole area first; the frame steps below write only characters and
    // rely on it.
    video_.fill(r.left, r.top, right, bottom, screen::Cell{' ', colour});
    for (int column = r.left; column <= right; ++column) {
        video_.at(column, r.top).ch = kHorizontal;
        video_.at(column, bottom).ch = kHorizontal;
    }
    for (int row = r.top; row <= bottom; ++row) {
        video_.at(r.left, row).ch = kVertical;
        video_.at(right, row).ch = kVertical;
    }
    // The corners come last because both line loops have written over them.
    video_.at(r.left, r.top).ch = kTopLeft;
    video_.at(right, r.top).ch = kTopRight;
    video_.at(r.left, bottom).ch = kBottomLeft;
    video_.at(right, bottom).ch = kBottomRight;
}

void FakeHost::close_window() {
    // Counted even when no window is open, so a test can notice one close too many.
    ++closed_windows;
    if (saved_screens_.empty()) return;
    Rect r = window_rects_.back();
    // The cells are taken back in sequence, so these loops must visit them in exactly the order of
    // push_window.
    auto cell = saved_screens_.back().begin();
    for (int row = r.top; row <= r.bottom && row < screen::kRows; ++row)
        for (int column = r.left; column <= r.right && column < screen::kColumns; ++column)
            video_.at(column, row) = *cell++;
    saved_screens_.pop_back();
    window_rects_.pop_back();
}

void FakeHost::text_window(ByteSpan lines, std::uint8_t colour) {
    text_window_at(lines, colour);
}

// Like the host's: a framed window left open on the stack (a later close_window takes it away),
// each line a blank inside the frame; here its top left corner is text_window_position.
Host::Position FakeHost::text_window_at(ByteSpan text, std::uint8_t colour) {
    // Records the text as passed, including anything after the zero that text_lines stops at.
    text_windows.emplace_back(text.begin(), text.end());
    const auto lines = text_lines(text);
    std::size_t widest = 0;
    for (auto line : lines) widest = std::max(widest, line.size());
    const Position at = text_window_position;
    // Capped before narrowing: a line of 300 at column 1 gives 304, which would wrap to 48 as a
    // byte instead of stopping at the screen edge.
    auto edge = [](std::size_t from, std::size_t size, int most) {
        return static_cast<std::uint8_t>(std::min<std::size_t>(from + size, most));
    };
    // Three more than the widest line makes room for the frame and a blank on both sides. With a
    // widest line of 10 at column 1 the right edge is 14: text in 3 to 12, blanks in 2 and 13.
    const Rect r{at.column, at.row, edge(at.column, widest + 3, screen::kColumns - 1),
                 edge(at.row, lines.size() + 1, screen::kRows - 1)};
    push_window(r);
    draw_frame(r, colour);
    // Held at zero before the cast, since a negative width would turn into a huge size.
    const auto room = static_cast<std::size_t>(std::max(r.width() - 4, 0));
    // Lines that would reach the bottom frame of a capped window are not drawn, though
    // text_windows still has them.
    for (std::size_t i = 0; i < lines.size() && r.top + 1 + static_cast<int>(i) < r.bottom; ++i)
        video_.put(r.left + 2, r.top + 1 + static_cast<int>(i),
                   lines[i].first(std::min(lines[i].size(), room)), colour);
    return at;
}

// Nothing is drawn and the colour is dropped. First and renewed texts share one list, which keeps
// their order.
void FakeHost::open_progress(ByteSpan text, std::uint8_t) {
    progress_texts.emplace_back(text.begin(), text.end());
}

void FakeHost::renew_progress(ByteSpan text) {
    progress_texts.emplace_back(text.begin(), text.end());
}

// Takes back the latest save; with none left the labels stay as they are.
void FakeHost::restore_key_labels() {
    if (saved_labels_.empty()) return;
    key_labels = saved_labels_.back();
    saved_labels_.pop_back();
}

void FakeHost::clear_key_labels() {
    for (auto& label : key_labels) label.fill(' ');
}

void FakeHost::reset_key_bar() {
    ++key_bar_resets;
    clear_key_labels();
}

void FakeHost::set_key_label(int key_number, std::span<const std::uint8_t, 6> label) {
    // Keys count from 1 while the array counts from 0; other numbers are ignored.
    if (key_number < 1 || key_number > 10) return;
    std::copy(label.begin(), label.end(), key_labels[key_number - 1].begin());
}

void FakeHost::install_key_bar_hook(const KeyBarLines* lines) {
    if (lines == nullptr) {
        // Only the removal of an installed hook is counted. The bottom row keeps the characters
        // last drawn.
        if (hook) ++hook_removals;
        hook.reset();
        return;
    }
    ++hook_installs;
    // A copy is kept because hold() redraws from it later, when the caller's lines may be gone.
    HookLines copy;
    std::copy(lines->plain.begin(), lines->plain.end(), copy.plain.begin());
    std::copy(lines->ctrl.begin(), lines->ctrl.end(), copy.ctrl.begin());
    std::copy(lines->alt.begin(), lines->alt.end(), copy.alt.begin());
    hook = copy;
    show_hook_row();
}

std::uint16_t FakeHost::read_key(bool wait) {
    // Runs before the queue is checked, so the callback can still queue the key about to be read.
    // It also runs for calls that do not wait.
    if (on_read_key) on_read_key();
    if (input_.empty()) {
        if (!wait) return 0;
        throw ScriptEnded();
    }
    Input next = input_.front();
    input_.pop_front();
    // Ordinary keys leave last_click_ alone, so mouse() goes on reporting the latest click.
    if (next.click) last_click_ = *next.click;
    return next.key;
}

// A click on row 24 stands for the label under it: eight columns per label.
key::Code FakeHost::key_bar_click() {
    if (last_click_.row != screen::kRows - 1) return 0;
    // Column 17 gives 17 / 8 + 1 = 3, so F3; column 79 gives F10.
    return key::f(last_click_.column / 8 + 1);
}

FieldEditEnd FakeHost::edit_field(const FieldEdit& field) {
    // The order of sources is fixed: the callback, then a queued edit, then the next scripted key.
    // The call is recorded before any of them.
    field_edits.push_back(field);
    if (on_edit_field)
        if (auto end = on_edit_field(field)) return *end;
    if (!edits_.empty()) {
        Edit edit = std::move(edits_.front());
        edits_.pop_front();
        if (edit.text) {
            // copy_into leaves the tail alone, so old text is blanked first: "AB" in a field of
            // five becomes "AB" and three blanks.
            std::fill(field.text.begin(), field.text.end(), std::uint8_t{' '});
            copy_into(field.text, *edit.text);
        }
        return FieldEditEnd{edit.key, edit.mouse};
    }
    auto k = read_key();
    return FieldEditEnd{k, k == kMouseClick};
}

std::uint16_t FakeHost::ask_yes_no(ByteSpan question) {
    // Recorded before the queue check, so the question can be seen even when ScriptEnded follows.
    questions.emplace_back(question.begin(), question.end());
    if (answers_.empty()) throw ScriptEnded();
    auto a = answers_.front();
    answers_.pop_front();
    return a;
}

std::uint16_t FakeHost::input_box(MutableBytes buffer, std::uint16_t maximum) {
    if (inputs_.empty()) throw ScriptEnded();
    auto text = std::move(inputs_.front());
    inputs_.pop_front();
    // A cancelled box uses up its queue entry as well. Ruling out an empty buffer here keeps
    // size() - 1 below from wrapping.
    if (!text || buffer.empty()) return 0;
    // One byte is kept for the closing zero: ten typed bytes with maximum 8 and a buffer of 6
    // store five, with the zero at index 5.
    auto n = std::min({text->size(), std::size_t{maximum}, buffer.size() - 1});
    std::copy_n(text->begin(), n, buffer.begin());
    buffer[n] = 0;
    return 1;
}

std::uint16_t FakeHost::choose_record(std::string_view dictionary_path, ByteSpan,
                                      MutableBytes answer) {
    dictionaries_chosen.emplace_back(dictionary_path);
    if (choices_.empty()) throw ScriptEnded();
    auto record = std::move(choices_.front());
    choices_.pop_front();
    // On Esc the answer buffer is left untouched.
    if (!record) return kNotFound;
    copy_into(answer, *record);
    return kDone;
}

void FakeHost::help(std::span<const std::uint8_t, 12> topic) {
    std::array<std::uint8_t, 12> t{};
    std::copy(topic.begin(), topic.end(), t.begin());
    help_topics.push_back(t);
}

std::uint8_t FakeHost::colour(std::uint16_t group, std::uint16_t index) {
    // find instead of [] keeps a lookup from adding entries to the test's table.
    auto it = colours.find({group, index});
    return it == colours.end() ? 0x07 : it->second;
}

// Sorted for real in the arena, stable, by the key bytes compared unsigned.
void FakeHost::sort(std::uint16_t segment, std::uint16_t count, std::uint16_t paragraphs_each,
                    std::uint16_t key_offset) {
    sorts.push_back(Sort{segment, count, paragraphs_each, key_offset});
    std::size_t entry = std::size_t{paragraphs_each} * 16;
    // Such a call is recorded but sorts nothing. An entry size of zero would also keep the copying
    // loop below from ever advancing.
    if (entry == 0 || key_offset >= entry) return;
    auto area =
        machine_->arena.bytes(FarPtr{segment, 0}, static_cast<std::uint32_t>(entry * count));
    // Copies are needed because writing the sorted entries back overwrites the area they came
    // from.
    std::vector<Bytes> entries;
    for (std::size_t at = 0; at + entry <= area.size(); at += entry)
        entries.emplace_back(area.begin() + at, area.begin() + at + entry);
    // The key runs from key_offset to the end of the entry, not just over one field.
    std::stable_sort(entries.begin(), entries.end(), [&](const Bytes& a, const Bytes& b) {
        return std::lexicographical_compare(a.begin() + key_offset, a.end(), b.begin() + key_offset,
                                            b.end());
    });
    for (std::size_t i = 0; i < entries.size(); ++i)
        std::copy(entries[i].begin(), entries[i].end(), area.begin() + i * entry);
}

void FakeHost::change_extension(ByteSpan path, ByteSpan extension, MutableBytes result) {
    // Working on a copy lets result overlap path or extension, as it is written only at the end.
    Bytes name(path.begin(), path.begin() + zero_ended_length(path));
    std::size_t dot = name.size();
    for (std::size_t i = name.size(); i-- > 0;) {
        // Stops at the folder or drive, so a dot in a folder name is no extension: "a.b\c" with
        // "esr" becomes "a.b\c.esr".
        if (name[i] == '\\' || name[i] == ':') break;
        if (name[i] == '.') {
            dot = i;
            break;
        }
    }
    name.resize(dot);
    name.push_back('.');
    name.insert(name.end(), extension.begin(),
                extension.begin() + std::min<std::size_t>(3, zero_ended_length(extension)));
    name.push_back(0);
    copy_into(result, name);
    // A name too long for the result is cut, and its last byte is given up for the zero.
    if (!result.empty() && name.size() > result.size()) result.back() = 0;
}

void FakeHost::calculator() {
    tools.emplace_back("calculator");
    copy_into(exchange_buffer, calculator_result);
}

std::uint16_t FakeHost::run_program(std::string_view path) {
    programs_run.emplace_back(path);
    auto it = programs_.find(lower(path));
    if (it == programs_.end()) return kNotFound;
    // The program gets this same host, so it shares the queues, screen and exchange buffer with
    // its caller. An exit code of -1 comes back as FFFFh.
    return static_cast<std::uint16_t>(it->second(*this));
}

std::uint16_t FakeHost::run_outside(std::string_view name) {
    outside_run.emplace_back(name);
    return outside_result;
}

std::uint16_t FakeHost::execute(std::string_view path, std::string_view arguments) {
    // The arguments are only recorded; on_execute sees just the path.
    executed.emplace_back(path, arguments);
    if (on_execute) return on_execute(path);
    return outside_result;
}

std::uint16_t FakeHost::spool_bytes(ByteSpan bytes, std::uint16_t document) {
    spooled.push_back(SpoolJob{Bytes(bytes.begin(), bytes.end()), document, {}});
    return spool_answer;
}

std::uint16_t FakeHost::spool_file(std::uint16_t document) {
    // The caller must have put the name into the exchange buffer beforehand. The file itself is
    // not opened.
    std::string name(exchange_buffer.begin(),
                     exchange_buffer.begin() + zero_ended_length(exchange_buffer));
    spooled.push_back(SpoolJob{{}, document, name});
    return spool_answer;
}

void FakeHost::read_setting(std::uint16_t n, MutableBytes buffer) {
    // Settings count from 1; for any other number the buffer stays unchanged.
    if (n < 1 || n > settings.size()) return;
    copy_into(buffer, settings[n - 1]);
}

std::uint16_t FakeHost::write_setting(std::uint16_t n, ByteSpan bytes) {
    if (n < 1 || n > settings.size() || settings_fail) return kNotFound;
    copy_into(settings[n - 1], bytes);
    return 0;
}

std::uint8_t FakeHost::setting_is_yes(std::uint16_t n) {
    if (n < 1 || n > settings.size()) return 0;
    // Exactly 1 means yes; any other value counts as no.
    return settings[n - 1][2] == 1 ? 1 : 0;
}

void FakeHost::exchange_get(MutableBytes to) {
    copy_into(to, exchange_buffer);
}

void FakeHost::exchange_put(ByteSpan from) {
    copy_into(exchange_buffer, from);
}

void FakeHost::begin_exclusive() {
    // end_exclusive lowers the depth but not the section count, so a test can check both that
    // sections were closed and that any were opened.
    ++exclusive_depth;
    ++exclusive_sections;
}

}  // namespace gtd::test
