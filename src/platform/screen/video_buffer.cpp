/*
 * Writes text and rectangles into the cell array, clipping to the 80 x 25 screen first because
 * at() does no range check of its own.
 */
#include "platform/screen/video_buffer.hpp"

#include <algorithm>

namespace gtd::screen {

void VideoBuffer::put(int column, int row, std::span<const std::uint8_t> text, std::uint8_t attr) {
    if (row < 0 || row >= kRows) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int c = column + int(i);
        // Text may start left of the screen: five bytes put at column -2 lose the first two, and
        // the other three land in columns 0 to 2.
        if (c >= kColumns) break;
        if (c >= 0) at(c, row) = Cell{text[i], attr};
    }
}

void VideoBuffer::put_chars(int column, int row, std::span<const std::uint8_t> text) {
    if (row < 0 || row >= kRows) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int c = column + int(i);
        if (c >= kColumns) break;
        if (c >= 0) at(c, row).ch = text[i];
    }
}

void VideoBuffer::fill(int left, int top, int right, int bottom, Cell c) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kColumns - 1);
    bottom = std::min(bottom, kRows - 1);
    for (int r = top; r <= bottom; ++r)
        for (int col = left; col <= right; ++col) at(col, r) = c;
}

}  // namespace gtd::screen
