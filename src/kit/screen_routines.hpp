#pragma once
// Direct screen routines: characters into text video memory, clearing the screen, the
// cursor, and zero-terminated text through DOS character output.
#include "hostapi/host.hpp"

namespace gtd::common {

// Copies characters into video memory from (column, row) on, every second byte, so the
// attributes stay; the text runs on into the next rows and stops at the end of the screen.
void copy_to_screen(screen::VideoBuffer& video, int column, int row, ByteSpan text);

// The whole screen blank with attribute 07h, the cursor home.
void clear_screen(screen::VideoBuffer& video);

// The text up to its terminating zero (or its end) through DOS character output.
void print_text(Host& host, ByteSpan text);

// The cursor below the last row, where it is not seen.
void hide_cursor(screen::VideoBuffer& video);
// The cursor at a position on the screen.
void set_cursor(screen::VideoBuffer& video, int column, int row);

}  // namespace gtd::common
