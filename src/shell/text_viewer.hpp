#pragma once
// The host's text viewer (host function 32h): CR LF lines in a window over the whole screen
// above the key bar. Up, Down, PgUp, PgDn, Home, End (and Ctrl-PgUp, Ctrl-PgDn) scroll,
// Left and Right shift long lines; Esc, F10 or the right button end.
#include <cstddef>

#include "formats/help_topics.hpp"
#include "hostapi/types.hpp"
#include "shell/console.hpp"

namespace gtd::shell {

// host function 32h
void view_text(Console& console, ByteSpan text, ByteSpan title = {});

}  // namespace gtd::shell
