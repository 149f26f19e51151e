#pragma once
// Teletype output inside a window: a message written character by character at the screen
// cursor, kept within the window's text rectangle, which scrolls up when it is full.
#include <cstdint>

#include "hostapi/host.hpp"

namespace gtd::common {

// One character: printable ones are written (attribute kept) and advance, wrapping at the
// right edge; backspace moves left (not past the left edge) and blanks; tab goes to the next
// multiple of 8 from the left edge (a new line past the right edge); CR starts a new line;
// other control characters are ignored. A new line below the bottom scrolls the window up
// one line, the new bottom line blank in `attribute`. A cursor outside the window starts at
// its top left corner.
void window_teletype(screen::VideoBuffer& video, Rect window, std::uint8_t ch,
                     std::uint8_t attribute);
// Each character of the text up to its terminating zero (or its end).
void window_teletype(screen::VideoBuffer& video, Rect window, ByteSpan text,
                     std::uint8_t attribute);

}  // namespace gtd::common
