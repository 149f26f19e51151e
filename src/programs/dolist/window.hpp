#pragma once
// The list window: its size (a short list gets a smaller window, always centred vertically),
// the fixed texts (column header, rules, panel labels) and the key labels.
#include <array>
#include <cstdint>

#include "hostapi/host.hpp"
#include "programs/dolist/fields.hpp"

namespace gtd::docs {

namespace list_colour {
inline constexpr std::uint8_t window = 0x1F;
inline constexpr std::uint8_t header_words = 0x1A;
inline constexpr std::uint8_t labels = 0x1E;
inline constexpr std::uint8_t marked = 0x1D;
inline constexpr std::uint8_t current = 0xF0;
inline constexpr std::uint8_t marked_current = 0xFD;
inline constexpr std::uint8_t goods = 0x1B;
inline constexpr std::uint8_t printing = 0x9F;
}  // namespace list_colour

// The table rows a full window shows.
inline constexpr int kTableRows = 12;

// The columns of a table row, separated by "│", from the window's left column + 1.
struct RowColumn {
    ListField field;
    std::uint8_t width;
};
inline constexpr std::array<RowColumn, 4> kRowColumns = {{
    {ListField::number, 5},
    {ListField::date, 8},
    {ListField::sender, 29},
    {ListField::receiver, 29},
}};
inline constexpr int kRowWidth = 5 + 1 + 8 + 1 + 29 + 1 + 29;

// The information panel under the table: the divider column, counted from the window's left
// column; the goods description lines lie right of it.
inline constexpr int kPanelDivider = 36;
inline constexpr int kPanelRows = 4;

struct ListWindow {
    Rect frame;
    int table_top() const { return frame.top + 3; }
    int table_bottom() const { return frame.bottom - 6; }
    int table_rows() const { return table_bottom() - table_top() + 1; }
    int panel_rule() const { return frame.bottom - 5; }
    int panel_row(int k) const { return frame.bottom - kPanelRows - 1 + k; }  // k = 1..4
    int column(int offset) const { return frame.left + offset; }
};

// The window for a list of `count` entries (at least 1).
ListWindow list_window(std::uint16_t count);

// Opens and frames the window, with its shadow when the list is not longer than a full table,
// the title and the fixed texts.
void open_list_window(Host& host, const ListWindow& window, std::uint16_t count, ByteSpan title);

// Key bar reset and the list's ten labels.
void set_list_key_labels(Host& host);

}  // namespace gtd::docs
