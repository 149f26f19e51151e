/*
 * Writes text at the video buffer's cursor and keeps it within a rectangle. The cursor is the only
 * state carried between calls, so a later call goes on where the last one stopped. Wrapping and
 * scrolling happen as soon as a character needs them, so the cursor is back inside the window
 * after each one.
 */
#include "kit/window_teletype.hpp"

namespace gtd::common {

namespace {

constexpr std::uint8_t kBackspace = 0x08, kTab = 0x09, kReturn = 0x0D, kFirstPrintable = 0x20;
constexpr int kTabWidth = 8;

// Rows are copied from the top down, so each is read before it is overwritten; the top row is
// lost. In a window of one row the loop does nothing and the fill just blanks it.
void scroll_up(screen::VideoBuffer& video, Rect w, std::uint8_t attribute) {
    for (int row = w.top; row < w.bottom; ++row)
        for (int column = w.left; column <= w.right; ++column)
            video.at(column, row) = video.at(column, row + 1);
    video.fill(w.left, w.bottom, w.right, w.bottom, screen::Cell{' ', attribute});
}

void new_line(screen::VideoBuffer& video, Rect w, std::uint8_t attribute) {
    video.cursor.column = w.left;
    if (video.cursor.row < w.bottom)
        ++video.cursor.row;
    else
        scroll_up(video, w, attribute);
}

bool inside(const screen::Cursor& c, Rect w) {
    return c.column >= w.left && c.column <= w.right && c.row >= w.top && c.row <= w.bottom;
}

}  // namespace

void window_teletype(screen::VideoBuffer& video, Rect w, std::uint8_t ch, std::uint8_t attribute) {
    // Checked before any cell is touched: a rectangle past the screen or with its edges crossed
    // writes nothing.
    if (w.right >= screen::kColumns || w.bottom >= screen::kRows || w.left > w.right ||
        w.top > w.bottom)
        return;
    auto& cursor = video.cursor;
    if (!inside(cursor, w)) {
        cursor.column = w.left;
        cursor.row = w.top;
    }
    if (ch >= kFirstPrintable) {
        video.at(cursor.column, cursor.row).ch = ch;
        // Wraps right after the last column is filled, so a text that exactly fills the bottom row
        // already scrolls the window.
        if (++cursor.column > w.right) new_line(video, w, attribute);
    } else if (ch == kBackspace) {
        // At the left edge the cursor stays and its cell is still blanked; it does not go back to
        // the row above.
        if (cursor.column > w.left) --cursor.column;
        video.at(cursor.column, cursor.row).ch = ' ';
    } else if (ch == kTab) {
        // Stops count from the window's edge, not the screen's: with left 5, a cursor at column 12
        // goes to 13, and one at 13 goes to 21.
        const int next = w.left + ((cursor.column - w.left) / kTabWidth + 1) * kTabWidth;
        if (next > w.right)
            new_line(video, w, attribute);
        else
            cursor.column = next;
    } else if (ch == kReturn) {
        // Line feed matches no branch, so a CR LF pair makes one new line.
        new_line(video, w, attribute);
    }
}

void window_teletype(screen::VideoBuffer& video, Rect window, ByteSpan text,
                     std::uint8_t attribute) {
    for (auto ch : text) {
        if (ch == 0) break;
        window_teletype(video, window, ch, attribute);
    }
}

}  // namespace gtd::common
