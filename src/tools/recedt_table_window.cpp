#include "tools/recedt_table_window.hpp"

#include <algorithm>

#include "common/exit_code.hpp"
#include "tools/recedt_texts.hpp"

namespace gtd::tools::recedt {

namespace {

constexpr std::uint8_t kColumnBar = 0xB3, kRule = 0xC4, kRuleCross = 0xC5;
constexpr int kHeadRows = 2;  // column titles and the rule under them
constexpr int kKeyBarRow = screen::kRows - 1;
// The table window is centred vertically on rows 1-21.
constexpr int kTableAreaTop = 1, kTableAreaRows = 21;

// Used for column titles, where leading blanks would use up the width the title is cut to.
ByteSpan without_leading_blanks(ByteSpan text) {
    while (!text.empty() && text.front() == ' ') text = text.subspan(1);
    return text;
}

class TableWindow {
  public:
    explicit TableWindow(Session& session) : s_(session), host_(session.host) {}
    int run();

  private:
    std::size_t rows() const { return table_rows(s_.table.count()); }
    int first_record_row() const { return rect_.top + 1 + kHeadRows; }
    void open();
    void reopen();
    void draw();
    void draw_head();
    void draw_row(int row, std::size_t position);
    void keep_view_in_table();
    // A key of the table; the exit code once the run ends.
    std::optional<int> act(key::Code k);
    std::optional<int> click();
    std::optional<int> remove_current();

    Session& s_;
    Host& host_;
    std::vector<Column> columns_;
    Rect rect_{};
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
    // The view must fit the new count before anything is drawn from it.
    keep_view_in_table();
    open();
}

void TableWindow::keep_view_in_table() {
    TableView& v = s_.view;
    const std::size_t count = s_.table.count();
    if (count == 0) {
        v = {};
        return;
    }
    v.current = std::min(v.current, count - 1);
    // rows() is at most count, so the subtraction cannot wrap. With ten rows shown, first 5 and
    // current 14, a table cut to 12 records gives current 11 and first 2, and the last page stays
    // full.
    v.first = std::min(v.first, count - rows());
    if (v.current < v.first) v.first = v.current;
    if (v.current >= v.first + rows()) v.first = v.current - rows() + 1;
}

void TableWindow::draw_head() {
    auto& video = host_.video();
    const std::uint8_t colour = s_.colours.frame;
    const int head = rect_.top + 1, rule = head + 1;
    video.fill(rect_.left + 1, head, rect_.right - 1, head, screen::Cell{' ', colour});
    video.fill(rect_.left + 1, rule, rect_.right - 1, rule, screen::Cell{kRule, colour});
    // One column for the border and one blank; draw_row starts at the same place, so the bars line
    // up with the crosses in the rule.
    int column = rect_.left + 2;
    for (const Column& c : columns_) {
        // Column fields count from 1, the header's fields from 0.
        auto title = without_leading_blanks(s_.header().fields[c.field - 1].title);
        video.put(column, head, title.first(std::min<std::size_t>(title.size(), c.width)),
                  s_.colours.column_title);
        column += c.width;
        video.at(column, head) = screen::Cell{kColumnBar, colour};
        video.at(column, rule) = screen::Cell{kRuleCross, colour};
        ++column;
    }
}

void TableWindow::draw_row(int row, std::size_t position) {
    auto& video = host_.video();
    const std::uint8_t colour = position == s_.view.current ? s_.colours.input : s_.colours.frame;
    video.fill(rect_.left + 1, row, rect_.right - 1, row, screen::Cell{' ', colour});
    // The table holds just the number and the first field, so the other columns need the record
    // itself. One that cannot be read shows as an empty row with its bars.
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

void TableWindow::draw() {
    draw_head();
    for (std::size_t i = 0; i < rows(); ++i) {
        const std::size_t position = s_.view.first + i;
        if (position >= s_.table.count()) break;
        draw_row(first_record_row() + static_cast<int>(i), position);
    }
}

// An empty result returns to the table, whether the operator declined, the file refused the
// deletion or records remain; a code ends the run.
std::optional<int> TableWindow::remove_current() {
    if (host_.ask_yes_no(kDeleteQuestion) != answer::yes) return std::nullopt;
    if (s_.file.remove(s_.table.number(s_.view.current)) != dos::error::none) {
        host_.message(kWriteFailed);
        return std::nullopt;
    }
    s_.changed = true;
    // The table must be rebuilt before reopen, which takes the window height and the limits of the
    // view from its count.
    if (!s_.rebuild_table(true)) return common::kExitFatal;
    if (s_.table.count() == 0) {
        host_.message(kNoRecords);
        return common::kExitNormal;
    }
    reopen();
    return std::nullopt;
}

std::optional<int> TableWindow::act(key::Code k) {
    TableView& v = s_.view;
    const std::size_t count = s_.table.count();
    switch (k) {
        case key::Down:
            if (v.current + 1 < count && ++v.current >= v.first + rows()) ++v.first;
            break;
        case key::Up:
            if (v.current > 0 && --v.current < v.first) v.first = v.current;
            break;
        case key::PgDn:
            if (count > rows()) {
                v.first = std::min(v.first + rows(), count - rows());
                v.current = v.first;
            }
            break;
        case key::PgUp:
            v.first = v.first > rows() ? v.first - rows() : 0;
            v.current = v.first;
            break;
        case key::Ins:
        case key::F3:
            if (!new_record(s_)) return common::kExitFatal;
            reopen();
            break;
        case key::Enter:
        case key::F4:
            if (!change_record(s_, v.current)) return common::kExitFatal;
            break;
        case key::Del:
        case key::F8:
            return remove_current();
        case key::F7:
            search_records(s_);
            break;
        case key::F6:
            print_records(s_);
            break;
        case key::F1:
            host_.help(s_.help_topic);
            break;
        case key::F2:
            host_.typewriter();
            break;
        case key::F5:
            host_.calculator();
            break;
        case key::F9:
            return save(s_);
        case key::Esc:
        case key::F10:
            return leave(s_);
        default:
            break;
    }
    return std::nullopt;
}

std::optional<int> TableWindow::click() {
    const MouseState m = host_.mouse();
    if (m.buttons & mouse_button::right) return act(key::Esc);
    if (!(m.buttons & mouse_button::left)) return std::nullopt;
    if (m.row == kKeyBarRow) return act(host_.key_bar_click());
    if (m.column == rect_.right && m.row == rect_.top) return act(key::PgUp);
    if (m.column == rect_.right && m.row == rect_.bottom) return act(key::PgDn);
    const int row = m.row - first_record_row();
    if (m.column <= rect_.left || m.column >= rect_.right || row < 0 ||
        row >= static_cast<int>(rows()))
        return std::nullopt;
    const std::size_t position = s_.view.first + static_cast<std::size_t>(row);
    if (position >= s_.table.count()) return std::nullopt;
    if (position == s_.view.current) return act(key::Enter);
    s_.view.current = position;
    return std::nullopt;
}

int TableWindow::run() {
    open();
    for (;;) {
        draw();
        const key::Code k = host_.read_key();
        if (auto end = k == kMouseClick ? click() : act(k)) {
            host_.close_window();
            return *end;
        }
    }
}

}  // namespace

// Takes fields from the first onward while they fit, each needing its width and a bar: widths 4
// and 30 bring used from 1 to 6 and then 37. The first field that does not fit ends the list, even
// if a later one is narrower.
std::vector<Column> table_columns(const formats::DictionaryHeader& header) {
    std::vector<Column> columns;
    int used = 1;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const int width = header.fields[i].width;
        if (used + width + 1 >= kRowWidthLimit) {
            // A first field too wide by itself is cut to the widest column that passes the test: 1
            // + (limit - 3) + 1 is one below the limit.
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

// Columns of 4 and 30 give a row of 1 + 5 + 31 = 37 and a width of 39 with the borders. Ten
// records need 10 + 2 + 2 = 14 lines, so the top is 1 + (21 - 14) / 2 = 4.
Rect table_rectangle(const std::vector<Column>& columns, std::size_t rows) {
    int row_width = 1;
    for (const Column& c : columns) row_width += c.width + 1;
    const int width = row_width + 2;
    const int height = static_cast<int>(rows) + kHeadRows + 2;
    const int left = (screen::kColumns - width) / 2;
    const int top = kTableAreaTop + (kTableAreaRows - height) / 2;
    return Rect{static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
                static_cast<std::uint8_t>(left + width - 1),
                static_cast<std::uint8_t>(top + height - 1)};
}

TableView view_from(std::size_t position, std::size_t count) {
    const std::size_t rows = table_rows(count);
    TableView view{position, position};
    // The record goes to the top row unless too few follow to fill the page: position 25 of 30
    // with ten rows gives first 20. The position must be below count, or the unsigned difference
    // wraps.
    if (count - position < rows) view.first = count - rows;
    return view;
}

int run_table_window(Session& session) {
    return TableWindow(session).run();
}

}  // namespace gtd::tools::recedt
