/*
 * Shows the record table as a framed list and turns keys and clicks into edits, searches, printing
 * and saving. While the loop runs, the list widget holds the position, and the painter copies it
 * into the session's view whenever it draws the current row; actions read the view from there.
 * After an action the list is set again from the session, which may by then hold another count or
 * view. open() fixes the columns and rectangle, so it must run before anything is drawn.
 */
#include "programs/recedt/table_window.hpp"

#include <algorithm>

#include "kit/exit_code.hpp"
#include "kit/key_loop.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/tool_keys.hpp"
#include "programs/recedt/texts.hpp"

namespace gtd::tools::recedt {

namespace {

constexpr std::uint8_t kColumnBar = 0xB3, kRule = 0xC4, kRuleCross = 0xC5;
constexpr int kHeadRows = 2;  // column titles and the rule under them
// The table window is centred vertically on rows 1-21.
constexpr int kTableAreaTop = 1, kTableAreaRows = 21;

ByteSpan without_leading_blanks(ByteSpan text) {
    while (!text.empty() && text.front() == ' ') text = text.subspan(1);
    return text;
}

class TableWindow {
  public:
    // The list starts empty; take_view() gives it its real size once run() has opened the window.
    explicit TableWindow(DictionaryEditor& session)
        : s_(session), host_(session.host), list_(0, 0, common::Paging::cursor_to_top) {}
    int run();

  private:
    std::size_t rows() const { return table_rows(s_.table.count()); }
    // Below the top frame, the titles and the rule: with the frame's top at row 4, records start
    // at row 7.
    int first_record_row() const { return rect_.top + 1 + kHeadRows; }
    void open();
    void reopen();
    void draw_head();
    void draw_row(int row, std::size_t position, std::uint8_t colour);
    // The list as the session's view stands, every row to be drawn again.
    void take_view();
    common::ListPainter painter();
    // A click in the window: the key it stands for, or 0 when it only moved the current row.
    key::Code click(const MouseState& m);
    std::optional<int> remove_current();
    common::Step new_record();
    common::Step change_current();
    common::Step tool(common::Tool t) {
        common::run_tool(host_, t);
        return drawn_again();
    }
    // Every key but the moves may change the table or what it shows: the rows are drawn again.
    common::Step drawn_again() {
        take_view();
        return common::Step::go_on;
    }
    // The run ends with this exit code, if there is one.
    common::Step end_with(std::optional<int> code) {
        // An action that ends the loop leaves its code here for run() to return; without a code
        // the operator stays in the table.
        exit_code_ = code;
        return code ? common::Step::end : drawn_again();
    }

    DictionaryEditor& s_;
    Host& host_;
    std::vector<Column> columns_;
    Rect rect_{};
    std::optional<int> exit_code_;
    common::ListView list_;  // entry e: position e of the record table

    static const common::KeyAction<TableWindow> kKeys[];
};

void TableWindow::open() {
    columns_ = table_columns(s_.header());
    rect_ = table_rectangle(columns_, rows());
    host_.open_window(rect_);
    host_.frame_window(rect_, s_.colours.frame);
    host_.shadow_window();
    if (!s_.description.title.empty()) host_.title_window(s_.description.title);
}

// After the table grew or shrank the window takes its new size.
void TableWindow::reopen() {
    host_.close_window();
    open();
}

void TableWindow::draw_head() {
    auto& video = host_.video();
    const std::uint8_t colour = s_.colours.frame;
    const int head = rect_.top + 1, rule = head + 1;
    video.fill(rect_.left + 1, head, rect_.right - 1, head, screen::Cell{' ', colour});
    video.fill(rect_.left + 1, rule, rect_.right - 1, rule, screen::Cell{kRule, colour});
    // One blank follows the frame, then each column takes its width and one cell for its bar. A
    // first column 10 wide has its bar at left + 12, and the next column starts at left + 13.
    int column = rect_.left + 2;
    for (const Column& c : columns_) {
        // Columns number their fields from 1, the header's vector from 0.
        auto title = without_leading_blanks(s_.header().fields[c.field - 1].title);
        video.put(column, head, title.first(std::min<std::size_t>(title.size(), c.width)),
                  s_.colours.column_title);
        column += c.width;
        video.at(column, head) = screen::Cell{kColumnBar, colour};
        video.at(column, rule) = screen::Cell{kRuleCross, colour};
        ++column;
    }
}

void TableWindow::draw_row(int row, std::size_t position, std::uint8_t colour) {
    auto& video = host_.video();
    video.fill(rect_.left + 1, row, rect_.right - 1, row, screen::Cell{' ', colour});
    // The table holds just the record number and first field, so the row's text is read from the
    // file at each drawing. If the read fails, the row shows its bars and no text.
    const auto record = s_.file.read(s_.table.number(position));
    int column = rect_.left + 2;
    for (const Column& c : columns_) {
        if (record) {
            auto text = formats::field_text(s_.header(), record->bytes, c.field);
            video.put(column, row, text.first(std::min<std::size_t>(text.size(), c.width)), colour);
        }
        column += c.width;
        video.at(column++, row) = screen::Cell{kColumnBar, colour};
    }
}

void TableWindow::take_view() {
    // A new list is made because the record count, and with it the number of rows, may have
    // changed since the last one.
    list_ = common::ListView(static_cast<int>(s_.table.count()), static_cast<int>(rows()),
                             common::Paging::cursor_to_top);
    list_.show(static_cast<int>(s_.view.first), static_cast<int>(s_.view.current));
}

common::ListPainter TableWindow::painter() {
    common::ListPainter p;
    p.clear = [this] { draw_head(); };
    const auto draw = [this](int entry, int shown, std::uint8_t colour) {
        draw_row(first_record_row() + shown, static_cast<std::size_t>(entry), colour);
        return true;
    };
    p.row = [this, draw](int entry, int shown) { return draw(entry, shown, s_.colours.frame); };
    // `draw` is captured by value, because the painter is still used after this function has
    // returned.
    p.cursor = [this, draw](int entry, int shown) {
        // The top record is the current one less its row in the window: entry 15 shown in row 4
        // gives first = 11. This keeps the session's view in step with the list, so that deleting
        // and changing act on the highlighted record.
        s_.view =
            TableView{static_cast<std::size_t>(entry - shown), static_cast<std::size_t>(entry)};
        return draw(entry, shown, s_.colours.input);
    };
    return p;
}

// Gives nullopt when the run goes on, which covers a refusal and a failed write, and an exit code
// when it must end.
std::optional<int> TableWindow::remove_current() {
    if (host_.ask_yes_no(kDeleteQuestion) != answer::yes) return std::nullopt;
    if (s_.file.remove(s_.table.number(s_.view.current)) != dos::error::none) {
        host_.message(kWriteFailed);
        return std::nullopt;
    }
    s_.changed = true;
    // Deletion leaves the old slot in the table, so the table is made again from the file before
    // anything is drawn.
    if (!s_.rebuild_table(true)) return common::kExitFatal;
    if (s_.table.count() == 0) {
        host_.message(kNoRecords);
        return common::kExitNormal;
    }
    // With fewer than 12 records left the window loses a row, as when 12 become 11.
    reopen();
    return std::nullopt;
}

using common::Step;
using common::Tool;
// PgDn is not among these plain moves; kKeys holds it together with its condition.
constexpr common::ListMove kMoves[] = {
    {key::Down, &common::ListView::down},
    {key::Up, &common::ListView::up},
    {key::PgUp, &common::ListView::page_up},
};

const common::KeyAction<TableWindow> TableWindow::kKeys[] = {
    // A table that fits its window has no page to go down to.
    {key::PgDn,
     [](TableWindow& w) {
         // rows() equals the count up to 12 records, so paging down starts to work at 13.
         if (w.s_.table.count() > w.rows()) w.list_.page_down();
         return Step::go_on;
     }},
    {key::Ins, [](TableWindow& w) { return w.new_record(); }},
    {key::F3, [](TableWindow& w) { return w.new_record(); }},
    {key::Enter, [](TableWindow& w) { return w.change_current(); }},
    {key::F4, [](TableWindow& w) { return w.change_current(); }},
    {key::Del, [](TableWindow& w) { return w.end_with(w.remove_current()); }},
    {key::F8, [](TableWindow& w) { return w.end_with(w.remove_current()); }},
    {key::F7,
     [](TableWindow& w) {
         // The search moves the session's view, not the list; drawing again is what brings the
         // found record into the window.
         search_records(w.s_);
         return w.drawn_again();
     }},
    {key::F6,
     [](TableWindow& w) {
         print_records(w.s_);
         return w.drawn_again();
     }},
    {key::F1,
     [](TableWindow& w) {
         w.host_.help(w.s_.help_topic);
         return w.drawn_again();
     }},
    {key::F2, [](TableWindow& w) { return w.tool(Tool::typewriter); }},
    {key::F5, [](TableWindow& w) { return w.tool(Tool::calculator); }},
    {key::F9, [](TableWindow& w) { return w.end_with(save(w.s_)); }},
    {key::Esc, [](TableWindow& w) { return w.end_with(leave(w.s_)); }},
    {key::F10, [](TableWindow& w) { return w.end_with(leave(w.s_)); }},
};

Step TableWindow::new_record() {
    // The qualifier is needed: the member function of the same name hides the one in the
    // namespace.
    if (!recedt::new_record(s_)) return end_with(common::kExitFatal);
    // A new record can add a row while the table has fewer than 12.
    reopen();
    return drawn_again();
}

Step TableWindow::change_current() {
    if (!change_record(s_, s_.view.current)) return end_with(common::kExitFatal);
    return drawn_again();
}

key::Code TableWindow::click(const MouseState& m) {
    if (const key::Code k = common::border_key(rect_, m)) return k;
    if (m.column <= rect_.left || m.column >= rect_.right) return 0;
    const int position = list_.entry_at(m.row - first_record_row());
    if (position < 0) return 0;
    // A click on the row that is already current acts as Enter and so opens the record; on another
    // row it just moves the cursor there.
    if (position == list_.cursor()) return key::Enter;
    list_.set_cursor(position);
    return 0;
}

int TableWindow::run() {
    open();
    take_view();
    const common::ListPainter rows = painter();
    common::run_list(
        list_, kMoves, rows, kKeys, *this,
        [this] {
            return common::read_key_or_click(host_,
                                             [this](const MouseState& m) { return click(m); });
        },
        [](TableWindow&, key::Code) { return Step::go_on; });
    host_.close_window();
    // Within this class Step::end comes only from end_with(), which has stored a code by then.
    return *exit_code_;
}

}  // namespace

std::vector<Column> table_columns(const formats::DictionaryHeader& header) {
    std::vector<Column> columns;
    int used = 1;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const int width = header.fields[i].width;
        // Widths 20, 30 and 30 bring `used` from 1 to 22 and then 53; the third would make 84, so
        // two columns are shown. The loop stops there even if a later, narrower field would fit,
        // so the columns are the leading fields without gaps.
        if (used + width + 1 >= kRowWidthLimit) {
            // A blank, 75 characters and a bar make 77, just below the limit.
            if (columns.empty()) columns.push_back({1, kRowWidthLimit - 3});
            break;
        }
        columns.push_back({i + 1, width});
        used += width + 1;
    }
    return columns;
}

std::size_t table_rows(std::size_t count) {
    return std::min(count, kMostTableRows);
}

Rect table_rectangle(const std::vector<Column>& columns, std::size_t rows) {
    int row_width = 1;
    for (const Column& c : columns) row_width += c.width + 1;
    const int width = row_width + 2;
    const int height = static_cast<int>(rows) + kHeadRows + 2;
    const int left = (screen::kColumns - width) / 2;
    // Five records give a height of 5 + 2 + 2 = 9 and a top of 1 + (21 - 9) / 2 = 7, so the bottom
    // frame is on row 15.
    const int top = kTableAreaTop + (kTableAreaRows - height) / 2;
    return Rect{static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
                static_cast<std::uint8_t>(left + width - 1),
                static_cast<std::uint8_t>(top + height - 1)};
}

// `position` must be below `count`, or the unsigned subtraction wraps. Of 20 records, position 3
// becomes the top row itself, while position 15 has only 5 records from it on, so the top row is
// 20 - 12 = 8.
TableView view_from(std::size_t position, std::size_t count) {
    const std::size_t rows = table_rows(count);
    TableView view{position, position};
    if (count - position < rows) view.first = count - rows;
    return view;
}

int run_table_window(DictionaryEditor& session) {
    return TableWindow(session).run();
}

}  // namespace gtd::tools::recedt
