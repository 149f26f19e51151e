/*
 * Writes straight into the cells and cursor of the text screen, and passes zero-terminated text to
 * the host's console.
 */
#include "kit/screen_routines.hpp"

#include <algorithm>

namespace gtd::common {

namespace {
constexpr std::uint8_t kPlainAttribute = 0x07;
constexpr int kCells = screen::kColumns * screen::kRows;
}  // namespace

void copy_to_screen(screen::VideoBuffer& video, int column, int row, ByteSpan text) {
    // The screen is taken as one run of cells: five characters from column 78 of row 0 fill cells
    // 78 to 82, the last three at the start of row 1. From column 78 of row 24 only two fit.
    const int first = row * screen::kColumns + column;
    if (column < 0 || row < 0 || first >= kCells) return;
    auto cells = video.cells();
    const auto count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(kCells - first));
    for (std::size_t i = 0; i < count; ++i) cells[first + i].ch = text[i];
}

void clear_screen(screen::VideoBuffer& video) {
    video.clear(kPlainAttribute);
    set_cursor(video, 0, 0);
}

void print_text(Host& host, ByteSpan text) {
    host.console_write(text.first(static_cast<std::size_t>(
        std::find(text.begin(), text.end(), std::uint8_t{0}) - text.begin())));
}

void hide_cursor(screen::VideoBuffer& video) {
    video.cursor.column = 0;
    // One past the last row, a position that set_cursor would also mark as not visible.
    video.cursor.row = screen::kRows;
    video.cursor.visible = false;
}

void set_cursor(screen::VideoBuffer& video, int column, int row) {
    video.cursor.column = column;
    video.cursor.row = row;
    video.cursor.visible =
        row >= 0 && row < screen::kRows && column >= 0 && column < screen::kColumns;
}

}  // namespace gtd::common
