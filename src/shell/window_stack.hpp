#pragma once
// The host's windows: each open window keeps the cells (and the cursor) it covers and the key
// line it found, so closing it gives the screen back exactly, row 24 too, whatever labels the
// window set and however it was left. The stack belongs to the session; each running program
// owns the windows above the depth it started at.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostapi/types.hpp"
#include "platform/screen/video_buffer.hpp"
#include "shell/key_bar.hpp"

namespace gtd::shell {

// Attribute of the cells a shadow falls on.
inline constexpr std::uint8_t kShadowAttribute = 0x08;

// Double-line frame of a rectangle filled with a colour (host windows and boxes alike).
void draw_frame(screen::VideoBuffer& video, Rect r, std::uint8_t colour);
// Text centred in the top frame line of r, cut to fit between the corners.
void draw_title(screen::VideoBuffer& video, Rect r, ByteSpan title);

class WindowStack {
  public:
    WindowStack(screen::VideoBuffer& video, KeyBar& key_bar) : video_(video), key_bar_(key_bar) {}

    // host function 01h: saves what the rectangle (and a shadow beside it) covers
    void open(Rect r);
    // host function 00h: fill and frame; the rectangle framed last gets the shadow and title
    void frame(Rect r, std::uint8_t colour);
    // host function 04h
    void shadow();
    // host function 06h
    void title(ByteSpan text);
    // host function 0Ah: nothing happens when no window is open
    void close();

    std::size_t depth() const { return windows_.size(); }
    // Closes windows until depth() == depth (the windows a program left open).
    void close_to(std::size_t depth);
    // The rectangle of the top window (as framed last), or nullptr.
    const Rect* top() const;
    // Rectangle of the window at a depth (from 0), or nullptr when it is not open.
    const Rect* at(std::size_t index) const;

  private:
    struct Window {
        Rect rect;   // as opened, then as framed last
        Rect saved;  // the rectangle plus its shadow area
        std::vector<screen::Cell> cells;
        screen::Cursor cursor;
        KeyBar::Line key_line;
        std::size_t key_line_saves;  // a program that saved or restored the labels meanwhile
                                     // puts the line back itself
    };
    screen::VideoBuffer& video_;
    KeyBar& key_bar_;
    std::vector<Window> windows_;
    Rect framed_{};  // framed last, for the shadow
    bool have_framed_ = false;
};

}  // namespace gtd::shell
