/*
 * Paints framed windows straight into the video buffer and keeps a stack of what they cover.
 * open() copies the cells, the cursor and the key line, frame() paints the box, shadow() and
 * title() add to it, and close() puts the copies back. A window is therefore opened before it is
 * framed, and framed before it gets its shadow. Windows close from the top down, because each copy
 * holds the screen as the windows below had left it.
 */
#include "shell/window_stack.hpp"

#include <algorithm>

#include "shell/text_lines.hpp"

namespace gtd::shell {

namespace {

// Code page 866 double-line box characters.
namespace frame_char {
constexpr std::uint8_t top_left = 0xC9, top_right = 0xBB, bottom_left = 0xC8, bottom_right = 0xBC,
                       horizontal = 0xCD, vertical = 0xBA;
}

// The shadow falls two columns right of the rectangle and one row below it.
constexpr int kShadowColumns = 2, kShadowRows = 1;

// The far edges are held to the last column and row, so a rectangle that touches one of them gets
// a narrower shadow there, or none.
Rect with_shadow(Rect r) {
    int right = std::min<int>(r.right + kShadowColumns, screen::kColumns - 1);
    int bottom = std::min<int>(r.bottom + kShadowRows, screen::kRows - 1);
    return Rect{r.left, r.top, static_cast<std::uint8_t>(right), static_cast<std::uint8_t>(bottom)};
}

}  // namespace

void draw_frame(screen::VideoBuffer& video, Rect r, std::uint8_t colour) {
    r = clip(r);
    video.fill(r.left, r.top, r.right, r.bottom, screen::Cell{' ', colour});
    for (int c = r.left; c <= r.right; ++c) {
        video.at(c, r.top) = {frame_char::horizontal, colour};
        video.at(c, r.bottom) = {frame_char::horizontal, colour};
    }
    for (int row = r.top; row <= r.bottom; ++row) {
        video.at(r.left, row) = {frame_char::vertical, colour};
        video.at(r.right, row) = {frame_char::vertical, colour};
    }
    video.at(r.left, r.top).ch = frame_char::top_left;
    video.at(r.right, r.top).ch = frame_char::top_right;
    video.at(r.left, r.bottom).ch = frame_char::bottom_left;
    video.at(r.right, r.bottom).ch = frame_char::bottom_right;
}

void draw_title(screen::VideoBuffer& video, Rect r, ByteSpan title) {
    r = clip(r);
    title = until_zero(title);
    int room = r.width() - 2;
    // A frame of two columns or fewer has nothing between its corners, so the title is dropped.
    if (room <= 0) return;
    if (static_cast<int>(title.size()) > room) title = title.first(static_cast<std::size_t>(room));
    // An odd blank goes to the right: a frame 20 wide has room for 18, so a title of 5 has 6 line
    // cells before it and 7 after it.
    int start = r.left + 1 + (room - static_cast<int>(title.size())) / 2;
    video.put_chars(start, r.top, title);
}

void WindowStack::open(Rect r) {
    r = clip(r);
    // The shadow area is saved along with the rectangle, since shadow() changes attributes outside
    // the frame.
    Window w{r, with_shadow(r), {}, video_.cursor, key_bar_.line(), key_bar_.saves()};
    w.cells.reserve(static_cast<std::size_t>(w.saved.width() * w.saved.height()));
    for (int row = w.saved.top; row <= w.saved.bottom; ++row)
        for (int c = w.saved.left; c <= w.saved.right; ++c) w.cells.push_back(video_.at(c, row));
    windows_.push_back(std::move(w));
    // Until frame() runs again, shadow() has no rectangle to work from and does nothing.
    have_framed_ = false;
}

void WindowStack::frame(Rect r, std::uint8_t colour) {
    r = clip(r);
    draw_frame(video_, r, colour);
    framed_ = r;
    have_framed_ = true;
    // Only the rectangle follows the new frame. The saved area stays as open() took it, and
    // close() restores just that area.
    if (!windows_.empty()) windows_.back().rect = r;
}

void WindowStack::shadow() {
    if (!have_framed_) return;
    Rect r = framed_;
    Rect s = with_shadow(r);
    // Only attributes change, so the text underneath stays readable. For columns 10 to 20 and rows
    // 5 to 8 this shades columns 21 and 22 in rows 6 to 9.
    for (int row = r.top + 1; row <= s.bottom; ++row)
        for (int c = r.right + 1; c <= s.right; ++c) video_.at(c, row).attr = kShadowAttribute;
    // For the same box the lower strip is row 9, columns 12 to 22. On the last screen row s.bottom
    // equals r.bottom, and without this test the frame's own bottom line would be shaded.
    if (s.bottom > r.bottom)
        for (int c = r.left + kShadowColumns; c <= s.right; ++c)
            video_.at(c, s.bottom).attr = kShadowAttribute;
}

void WindowStack::title(ByteSpan text) {
    if (const Rect* r = top()) draw_title(video_, *r, text);
}

void WindowStack::close() {
    if (windows_.empty()) return;
    const Window& w = windows_.back();
    if (key_bar_.saves() == w.key_line_saves) key_bar_.put_back(w.key_line);
    // The cells come back in the order open() stored them, row by row from the left.
    auto cell = w.cells.begin();
    for (int row = w.saved.top; row <= w.saved.bottom; ++row)
        for (int c = w.saved.left; c <= w.saved.right; ++c) video_.at(c, row) = *cell++;
    video_.cursor = w.cursor;
    windows_.pop_back();
    have_framed_ = false;
}

void WindowStack::close_to(std::size_t depth) {
    while (windows_.size() > depth) close();
}

const Rect* WindowStack::top() const {
    return windows_.empty() ? nullptr : &windows_.back().rect;
}

const Rect* WindowStack::at(std::size_t index) const {
    return index < windows_.size() ? &windows_[index].rect : nullptr;
}

}  // namespace gtd::shell
