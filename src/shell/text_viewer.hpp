#pragma once
// The host's text viewer (host function 32h): CR LF lines in a window over the whole screen
// above the key bar. Up, Down, PgUp, PgDn, Home, End (and Ctrl-PgUp, Ctrl-PgDn) scroll,
// Left and Right shift long lines; Esc, F10 or the right button end.
#include <cstddef>

#include "hostapi/types.hpp"
#include "shell/console.hpp"

namespace gtd::shell {

// The viewer takes at most this much text.
inline constexpr std::size_t kViewerTextMax = 40000;

// host function 32h
void view_text(Console& console, ByteSpan text, ByteSpan title = {});

}  // namespace gtd::shell
