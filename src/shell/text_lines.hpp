#pragma once
// Texts programs hand the host: zero-terminated where a zero comes, lines separated by CR LF.
#include <cstdint>
#include <span>
#include <vector>

#include "hostapi/types.hpp"

namespace gtd::shell {

// The bytes before the first zero (all of them when there is none).
ByteSpan until_zero(ByteSpan text);

// Lines separated by CR LF (a lone CR or LF also ends a line); a final line ending makes no
// empty last line.
std::vector<ByteSpan> split_lines(ByteSpan text);

// The widest line.
int widest(const std::vector<ByteSpan>& lines);

// The rectangle of a framed box of that inside size centred over rows 0-23 (row 24 stays the
// key bar), cut to the screen.
Rect centred_box(int inner_width, int inner_height);

// A rectangle with its corners ordered and inside the 80 x 25 screen.
Rect clip(Rect r);

}  // namespace gtd::shell
