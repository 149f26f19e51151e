/*
 * Draws the declaration list straight into video memory: table rows, cursor bar, information panel
 * and line scrolling. draw_row writes a row's text in its mark colour, while show_current and
 * leave_current only recolour a row that is already drawn. The scroll routines move screen cells
 * and leave one blank row; they do not touch s.first, so the caller updates it and draws the entry
 * that has come into view. All row positions follow from s.first and s.window.
 */
#include "programs/dolist/rows.hpp"

#include <algorithm>
#include <array>

namespace gtd::docs {

namespace {

constexpr std::uint8_t kColumnBar = "│"_cp[0];
constexpr auto kTypeSeparator = "."_cp;
// The points between the three parts of the declaration type, on the panel's first row.
constexpr std::array<int, 2> kTypeSeparatorColumns = {13, 15};

// One field of the panel.
struct PanelPlace {
    int row;     // 1..4 from the rule down
    int column;  // after the window's left column
    ListField field;
    std::uint8_t width;
    std::uint8_t colour = list_colour::window;
};
// The goods lines start at offset 37, one right of the divider at 36. With 38 characters they fill
// offsets 37 to 74, and 37 + 38 = 75 is the right frame itself.
constexpr int kGoodsColumn = kPanelDivider + 1;
constexpr std::uint8_t kGoodsWidth = 38;
constexpr std::array<PanelPlace, 16> kPanel = {{
    {1, 10, ListField::type_direction, 3},
    {1, 14, ListField::type_digit, 1},
    {1, 16, ListField::type_regime, 3},
    {1, 20, ListField::invoice, 12},
    {1, 33, ListField::invoice_code, 3},
    {2, 10, ListField::goods_items, 3},
    {2, 20, ListField::delivery_terms, 3},
    {2, 24, ListField::office_name, 12},
    {3, 10, ListField::invoice_currency, 3},
    {3, 20, ListField::invoice_value, 12},
    {4, 10, ListField::exchange_rate, 7},
    {4, 20, ListField::trading_country, 16},
    {1, kGoodsColumn, ListField::goods_line1, kGoodsWidth, list_colour::goods},
    {2, kGoodsColumn, ListField::goods_line2, kGoodsWidth, list_colour::goods},
    {3, kGoodsColumn, ListField::goods_line3, kGoodsWidth, list_colour::goods},
    {4, kGoodsColumn, ListField::goods_line4, kGoodsWidth, list_colour::goods},
}};
static_assert(kGoodsColumn + kGoodsWidth == kRowWidth + 1, "goods lines end at the right frame");

// The entry is not checked against the visible range: it must lie between s.first and the entry in
// the bottom row. With s.first = 5, entry 7 is two rows below the table's top.
int table_row_of(const ListSession& s, std::uint16_t entry) {
    return s.window.table_top() + (entry - s.first);
}

std::uint8_t row_colour(const ListSession& s, std::uint16_t entry) {
    return s.marked(entry) ? list_colour::marked : list_colour::window;
}

// Changes attributes only, so the characters stay and no declaration has to be read. The loop
// stops before frame.right to keep the frame's colour.
void paint_row(ListSession& s, std::uint16_t entry, std::uint8_t colour) {
    const int row = table_row_of(s, entry);
    for (int c = s.window.column(1); c < s.window.frame.right; ++c)
        s.host.video().at(c, row).attr = colour;
}

void fill_table(ListSession& s, int top, int bottom) {
    s.host.video().fill(s.window.column(1), top, s.window.frame.right - 1, bottom,
                        screen::Cell{' ', list_colour::window});
}

// Copies table_rows() - 1 rows, then blanks the row left over. Scrolling up has to copy from the
// top down and scrolling down from the bottom up; in the other direction each copy would overwrite
// the next source and repeat one row through the table. A table of 12 rows takes 11 copies, a
// table of one row is only blanked.
void scroll_table(ListSession& s, int from, int to, int cleared) {
    auto& video = s.host.video();
    const int step = to > from ? -1 : 1;  // copy away from the row written first
    const int rows = s.window.table_rows() - 1;
    for (int i = 0; i < rows; ++i) {
        const int src = step > 0 ? from + i : from - i, dst = step > 0 ? to + i : to - i;
        for (int c = s.window.column(1); c < s.window.frame.right; ++c)
            video.at(c, dst) = video.at(c, src);
    }
    fill_table(s, cleared, cleared);
}

}  // namespace

// The fields are fetched before anything is drawn, so a failure leaves the row untouched. The
// colour ignores the cursor: drawing the current entry removes its bar until show_current runs.
bool draw_row(ListSession& s, std::uint16_t entry) {
    const DeclarationFields* fields = s.fields_of(entry);
    if (fields == nullptr) return false;
    const int row = table_row_of(s, entry);
    const std::uint8_t colour = row_colour(s, entry);
    auto& video = s.host.video();
    int column = s.window.column(1);
    for (const auto& c : kRowColumns) {
        // A bar goes before each column but the first: 5 + 8 + 29 + 29 characters and three bars
        // make the 74 cells of kRowWidth.
        if (column != s.window.column(1))
            video.at(column++, row) = screen::Cell{kColumnBar, colour};
        video.put(column, row, fields->text(c.field, c.width), colour);
        column += c.width;
    }
    return true;
}

void clear_table(ListSession& s) {
    fill_table(s, s.window.table_top(), s.window.table_bottom());
}

// The row must already be drawn, as only its colour is set here. The panel is rewritten in full,
// from the same fields.
bool show_current(ListSession& s) {
    const DeclarationFields* fields = s.fields_of(s.current);
    if (fields == nullptr) return false;
    paint_row(s, s.current,
              s.marked(s.current) ? list_colour::marked_current : list_colour::current);
    auto& video = s.host.video();
    for (const auto& place : kPanel) {
        const int column = s.window.column(place.column), row = s.window.panel_row(place.row);
        // The place is blanked at its full width first, so a shorter text leaves nothing of the
        // previous entry behind.
        video.fill(column, row, column + place.width - 1, row, screen::Cell{' ', place.colour});
        video.put(column, row, fields->text(place.field, place.width), place.colour);
    }
    // The type parts fill offsets 10 to 12, 14 and 16 to 18, so the points at 13 and 15 fall into
    // the gaps the fills above do not reach.
    for (int column : kTypeSeparatorColumns)
        video.put(s.window.column(column), s.window.panel_row(1), kTypeSeparator,
                  list_colour::window);
    return true;
}

// The mark is looked up at this moment, so a mark toggled while the cursor stood here shows in the
// restored colour.
void leave_current(ListSession& s) {
    paint_row(s, s.current, row_colour(s, s.current));
}

void scroll_table_up(ListSession& s) {
    scroll_table(s, s.window.table_top() + 1, s.window.table_top(), s.window.table_bottom());
}

void scroll_table_down(ListSession& s) {
    scroll_table(s, s.window.table_bottom() - 1, s.window.table_bottom(), s.window.table_top());
}

}  // namespace gtd::docs
