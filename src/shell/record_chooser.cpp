/*
 * Shows a dictionary's live records as a scrolling list and copies the chosen one to the caller.
 * choose_record settles on a header, loads the records into memory and opens the window; Chooser
 * then runs the shared list loop with its own painter and key source. Typed characters are caught
 * in next_key before the list sees them and move the cursor by a search over folded copies of the
 * first field. The search text, the list cursor and the saved bottom line are the state that the
 * drawing and key methods share.
 */
#include "shell/record_chooser.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "formats/dictionary.hpp"
#include "kit/list_view.hpp"
#include "platform/dos/file.hpp"
#include "shell/text_lines.hpp"

namespace gtd::shell {

namespace {

constexpr int kMaxRowWidth = 77;  // a row and its frame fit the screen with a shadow
constexpr int kMaxRows = 15;
constexpr int kHeadRows = 2;  // column titles and the rule under them
constexpr std::uint8_t kColumnBar = 0xB3, kRule = 0xC4, kRuleCross = 0xC5;
constexpr auto kSearchLabel = " Поиск: "_cp;

struct Column {
    std::size_t field;  // from 1
    int width;
};

// The fields that fit a row: a blank, then the fields with a bar between each two and a blank
// after the last.
std::vector<Column> fitting_columns(const formats::DictionaryHeader& header) {
    // Each field costs its width plus one cell for the bar or the closing blank. Widths 30, 30 and
    // 20 give used = 1, 32, 63; the third would need 84, over 77, so two columns are shown. The
    // scan stops at the first field that does not fit, even if a later one would.
    std::vector<Column> columns;
    int used = 1;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        int width = header.fields[i].width;
        if (used + width + 1 > kMaxRowWidth) {
            // A first field too wide for the row is still shown, cut to 75 cells, which with the
            // two outer blanks makes 77.
            if (columns.empty()) columns.push_back({1, kMaxRowWidth - 2});
            break;
        }
        columns.push_back({i + 1, width});
        used += width + 1;
    }
    return columns;
}

// The caller's bytes win when they parse; the file is read only as a fallback. Empty when neither
// gives a header.
std::optional<formats::DictionaryHeader> usable_header(dos::Files& files, std::uint16_t handle,
                                                       ByteSpan given) {
    if (auto h = formats::parse_dictionary_header(given)) return h;
    auto read = formats::read_dictionary_header(files, handle);
    if (!read.ok()) return std::nullopt;
    return std::move(read.value);
}

// Keeps references to the header and the help function and a view of the title, so all three must
// outlive it. The records are its own.
class Chooser {
  public:
    Chooser(Console& con, const formats::DictionaryHeader& header, formats::LiveRecordSet records,
            ByteSpan title, const std::function<void()>& help)
        : con_(con),
          header_(header),
          records_(std::move(records)),
          title_(title),
          columns_(fitting_columns(header)),
          help_(help),
          list_(static_cast<int>(records_.size()),
                std::min(static_cast<int>(records_.size()), kMaxRows),
                common::Paging::cursor_to_top) {
        // Needs header_ and records_ in place. The list above is likewise sized from the member
        // records_, which is declared before list_, because the parameter has already been moved
        // from.
        fold_keys();
        // Counted as in fitting_columns, so widths 30 and 30 give 1 + 31 + 31 = 63 cells for a
        // row.
        int width = 1;
        for (const Column& c : columns_) width += c.width + 1;
        rect_ = centred_box(width, list_.rows() + kHeadRows);
        colour_ = con.palette.window(element::chooser);
        bar_colour_ = con.palette.window(element::bar);
    }

    // The chosen record's index, or -1.
    int run();
    Rect rect() const { return rect_; }
    ByteSpan record(int index) const { return records_[static_cast<std::size_t>(index)].bytes; }

  private:
    int count() const { return list_.count(); }
    void draw_frame_and_heads();
    void draw_search_line();
    void put_row(int shown, int index, std::uint8_t colour);
    // Every record's first field folded case-blind, side by side, so that a search key reads
    // a few bytes a record rather than the records themselves.
    void fold_keys();
    // The first record from `from` on whose first field begins with prefix (case-blind).
    bool search(std::span<const std::uint8_t> prefix, int from = 0);
    // The next key for the list: typed text and Backspace go to the search (0 for the list),
    // every other key ends the search; a click is taken here.
    key::Code next_key();
    key::Code clicked();

    // Runs for Enter and for a click on a record, which has already moved the cursor there. The
    // other ways out leave chosen_ at -1.
    static common::Step choose(Chooser& c) {
        c.chosen_ = c.list_.cursor();
        return common::Step::end;
    }
    static common::Step call_help(Chooser& c) {
        if (c.help_) c.help_();
        c.list_.invalidate();  // drawn again whole after the help
        return common::Step::go_on;
    }
    static constexpr common::ListMove kMoves[] = {
        {key::Up, &common::ListView::up},        {key::Down, &common::ListView::down},
        {key::PgUp, &common::ListView::page_up}, {key::PgDn, &common::ListView::page_down},
        {key::Home, &common::ListView::home},    {key::CtrlPgUp, &common::ListView::home},
        {key::End, &common::ListView::end},      {key::CtrlPgDn, &common::ListView::end},
    };
    static constexpr common::KeyAction<Chooser> kKeys[] = {
        {key::Enter, choose},
        {key::F1, call_help},
        {key::Esc, common::end_loop},
        {key::F10, common::end_loop},
    };

    Console& con_;
    const formats::DictionaryHeader& header_;
    formats::LiveRecordSet records_;
    ByteSpan title_;
    std::vector<Column> columns_;
    const std::function<void()>& help_;
    common::ListView list_;
    Rect rect_{};
    std::uint8_t colour_ = 0, bar_colour_ = 0;
    int chosen_ = -1;
    std::vector<std::uint8_t> prefix_;
    std::vector<screen::Cell> bottom_line_;  // the frame's bottom line as drawn
    // Layout of the search keys: record i starts at byte i * key_width_ of keys_, so with a width
    // of 10 record 3 starts at byte 30. Both vectors follow the order of records_.
    std::size_t key_width_ = 0;
    std::vector<std::uint8_t> keys_;        // key_width_ bytes a record
    std::vector<std::uint16_t> key_sizes_;  // the bytes of each that the record holds
};

void Chooser::put_row(int shown, int index, std::uint8_t colour) {
    const int row = rect_.top + 1 + kHeadRows + shown;
    const auto record = records_[static_cast<std::size_t>(index)].bytes;
    int column = rect_.left + 1;
    // The whole inside of the row is filled first, so the bar of the current record also covers
    // the blanks and nothing of the previous row's text remains.
    con_.video.fill(column, row, rect_.right - 1, row, screen::Cell{' ', colour});
    ++column;
    for (const Column& c : columns_) {
        // Text longer than its column is cut; shorter text leaves the filled blanks after it.
        auto text = formats::field_text(header_, record, c.field);
        con_.video.put(column, row, text.first(std::min<std::size_t>(text.size(), c.width)),
                       colour);
        column += c.width;
        if (&c != &columns_.back() && column < rect_.right)
            con_.video.at(column, row) = screen::Cell{kColumnBar, colour};
        ++column;
    }
}

// The frame, the column titles and the rule (the rows blank).
void Chooser::draw_frame_and_heads() {
    draw_frame(con_.video, rect_, colour_);
    draw_title(con_.video, rect_, title_);
    int column = rect_.left + 2;
    int head = rect_.top + 1;
    for (const Column& c : columns_) {
        if (c.field <= header_.fields.size()) {
            auto title = ByteSpan(header_.fields[c.field - 1].title);
            con_.video.put(column, head, title.first(std::min<std::size_t>(title.size(), c.width)),
                           colour_);
        }
        bool last = &c == &columns_.back();
        // Runs one cell past the column's width, to where put_row sets the bar: for the first
        // column with width 30 both land on left + 32. The last column gets a plain rule there
        // instead of a cross.
        for (int i = 0; i <= c.width && column + i < rect_.right; ++i)
            con_.video.at(column + i, head + 1) =
                screen::Cell{i == c.width && !last ? kRuleCross : kRule, colour_};
        column += c.width + 1;
    }
    // The blank before the first column lies outside the loop, so its piece of the rule is set
    // here.
    con_.video.at(rect_.left + 1, head + 1) = screen::Cell{kRule, colour_};
    // Saved anew at every full redraw, while the line is still free of search text;
    // draw_search_line puts it back from this copy.
    bottom_line_.clear();
    for (int column = rect_.left; column <= rect_.right; ++column)
        bottom_line_.push_back(con_.video.at(column, rect_.bottom));
}

// The frame's bottom line, with the search text on it while there is one.
void Chooser::draw_search_line() {
    // Restoring the line first removes the rest of a longer search text after Backspace, or all of
    // it once the search has ended.
    for (std::size_t i = 0; i < bottom_line_.size(); ++i)
        con_.video.at(rect_.left + static_cast<int>(i), rect_.bottom) = bottom_line_[i];
    if (!prefix_.empty()) {
        con_.video.put_chars(rect_.left + 2, rect_.bottom, kSearchLabel);
        con_.video.put_chars(rect_.left + 2 + static_cast<int>(kSearchLabel.size()), rect_.bottom,
                             prefix_);
    }
}

void Chooser::fold_keys() {
    // The fold of every byte, looked up rather than worked out again for each.
    static const auto kFold = [] {
        std::array<std::uint8_t, 256> fold{};
        for (std::size_t b = 0; b < fold.size(); ++b)
            fold[b] = formats::case_blind(static_cast<std::uint8_t>(b));
        return fold;
    }();
    // A dictionary without fields gets a width of 0 and empty keys.
    key_width_ = header_.fields.empty() ? 0 : header_.fields.front().width;
    keys_.assign(records_.size() * key_width_, 0);
    key_sizes_.resize(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const auto key = formats::field_text(header_, records_[i].bytes, 1);
        const std::size_t size = std::min(key.size(), key_width_);
        std::transform(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(size),
                       keys_.begin() + static_cast<std::ptrdiff_t>(i * key_width_),
                       [](std::uint8_t b) { return kFold[b]; });
        // The unused end of a key is zero bytes; the stored size keeps search from matching
        // against that padding.
        key_sizes_[i] = static_cast<std::uint16_t>(size);
    }
}

// Scans forward in list order, so the records need not be sorted. A hit moves the cursor; a miss
// leaves it where it was and returns false.
bool Chooser::search(std::span<const std::uint8_t> prefix, int from) {
    std::vector<std::uint8_t> folded(prefix.begin(), prefix.end());
    formats::fold_case_blind(folded);
    for (int i = std::max(from, 0); i < count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The size test comes first: a key shorter than the search text cannot match, and
        // comparing it would read on into the next record's key.
        if (key_sizes_[at] >= folded.size() &&
            std::equal(folded.begin(), folded.end(), keys_.begin() + at * key_width_)) {
            list_.set_cursor(i);
            return true;
        }
    }
    return false;
}

// Turns a click into the key it stands for, or 0 when it means nothing here. The right button is
// tested first, so it cancels wherever the pointer is.
key::Code Chooser::clicked() {
    MouseState m = con_.keys.mouse();
    if ((m.buttons & screen::button::right) != 0) return key::Esc;
    if ((m.buttons & screen::button::left) == 0) return 0;
    if (m.row == kKeyBarRow) return con_.keys.key_bar_click();
    if (const key::Code paging = common::border_key(rect_, m)) return paging;
    if (m.column > rect_.left && m.column < rect_.right) {
        // Rows count from the first record line, below the frame and the two head rows: with top =
        // 5 records start on row 8, so a click on row 9 asks for shown entry 1.
        const int index = list_.entry_at(m.row - (rect_.top + 1 + kHeadRows));
        if (index >= 0) {
            // The cursor must move before Enter is returned, because choose reads it.
            list_.set_cursor(index);
            return key::Enter;  // a click on a record chooses it
        }
    }
    return 0;
}

// Keeps one rule: a non-empty prefix_ always has a matching record, since a character that finds
// none is taken off again. Typing "a" searches from the top and may stop at record 4; "b" then
// searches from 4 and may stop at 7; Backspace searches for "a" from the top and returns to 4.
key::Code Chooser::next_key() {
    draw_search_line();
    key::Code k = con_.keys.read_key();
    if (k == kMouseKey) {
        k = clicked();
        if (k == key::Esc || k == key::Enter) return k;
    }
    const std::uint8_t ch = key::character(k);
    // Codes from 0x80 up pass too, so the Cyrillic letters of code page 866 can be typed.
    // Backspace and Enter are below 0x20 and fall through to the code after this.
    if (ch >= 0x20 && ch != 0x7F) {
        // A longer key's first match lies at or after the shorter one's.
        const int from = prefix_.empty() ? 0 : list_.cursor();
        prefix_.push_back(ch);
        if (!search(prefix_, from)) prefix_.pop_back();
        return 0;
    }
    if (k == key::Backspace) {
        if (!prefix_.empty()) prefix_.pop_back();
        // Starts from the top again, as the shorter text may match earlier than the cursor. When
        // the last character goes, the cursor stays where it is.
        if (!prefix_.empty()) search(prefix_);
        return 0;
    }
    // A click that meant nothing gives 0 and leaves the search text standing; a paging click on
    // the border ends the search like the key it stands for.
    if (k != 0) prefix_.clear();
    return k;
}

int Chooser::run() {
    common::ListPainter painter =
        common::painter_of_rows([this](int index, int shown, bool current) {
            put_row(shown, index, current ? bar_colour_ : colour_);
        });
    // Drawing the frame here also refreshes bottom_line_, so a full redraw, such as the one after
    // help, keeps the search line right.
    painter.clear = [this] { draw_frame_and_heads(); };
    common::run_list<Chooser>(list_, kMoves, painter, kKeys, *this, [this] { return next_key(); });
    return chosen_;
}

}  // namespace

std::uint16_t choose_record(Console& con, dos::Files& files, std::string_view path, ByteSpan header,
                            MutableBytes answer, const std::function<void()>& help) {
    auto opened = dos::File::open(files, path, dos::OpenMode::read);
    if (!opened.ok()) return kNotFound;
    auto parsed = usable_header(files, opened.value.handle(), header);
    std::optional<formats::LiveRecordSet> records;
    if (parsed) records = formats::read_live_record_set(files, opened.value.handle(), *parsed);
    // An unusable header, a failed read and a dictionary without live records all end here, before
    // any window is opened.
    if (!records || records->empty()) return kNotFound;

    auto description = formats::read_description(files, path);
    // parsed and description stay alive to the end of the function, as the chooser refers to both.
    Chooser chooser(con, *parsed, std::move(*records), description.title, help);
    con.windows.open(chooser.rect());
    con.windows.frame(chooser.rect(), con.palette.window(element::chooser));
    con.windows.shadow();
    int chosen = chooser.run();
    con.windows.close();
    if (chosen < 0) return kNotFound;
    ByteSpan record = chooser.record(chosen);
    // The shorter of the two lengths counts: a 120-byte record in a 100-byte answer loses its last
    // 20 bytes, while a longer answer keeps its old bytes after the record.
    std::size_t n = std::min(record.size(), answer.size());
    std::copy_n(record.begin(), n, answer.begin());
    return kDone;
}

}  // namespace gtd::shell
