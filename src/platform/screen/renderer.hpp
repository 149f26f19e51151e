#pragma once
// The terminal's picture of the video buffer: the bytes that bring what the terminal shows up
// to date, sending only the cells that changed, with direct SGR colours.
#include <string>

#include "platform/screen/video_buffer.hpp"

namespace gtd::screen {

struct RenderOptions {
    bool true_colour = false;  // exact VGA colours with 38;2 / 48;2 instead of the 16 indices
};

class Renderer {
  public:
    explicit Renderer(RenderOptions options = {}) : options_(options) {}
    // The bytes that turn the previous frame into this one (all of it after invalidate()).
    std::string frame(const VideoBuffer& video);
    // The terminal's contents are unknown (start, resume, resize): redraw everything next.
    void invalidate() { valid_ = false; }
    // Where the screen's top left corner lies on the terminal (a larger terminal centres it).
    void set_origin(int column, int row) {
        origin_column_ = column;
        origin_row_ = row;
        valid_ = false;
    }

  private:
    RenderOptions options_;
    VideoBuffer shown_;
    bool valid_ = false;
    int origin_column_ = 0, origin_row_ = 0;
};

// What a terminal smaller than the screen shows instead: the reason, centred, word-wrapped.
std::string size_notice(int columns, int rows);

// ANSI colour index of a DOS colour (0-15): the red and blue bits swap places.
constexpr int ansi_colour(int dos_colour) {
    constexpr int kLow[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kLow[dos_colour & 7] + 8 * ((dos_colour >> 3) & 1);
}

}  // namespace gtd::screen
