#pragma once
// Text dumps of the video buffer, as the headless backend appends them to its dump file.
//
// screen: 25 lines, each row's characters through the screen glyph table in UTF-8 with the
//         trailing blanks removed, then a line "----".
// attrs:  25 lines of 160 characters, each cell's attribute as two upper-case hex digits with
//         no separator, then a line "----".
#include <string>

#include "platform/screen/video_buffer.hpp"

namespace gtd::screen {

inline constexpr std::string_view kDumpEnd = "----\n";

std::string screen_dump(const VideoBuffer& video);
std::string attribute_dump(const VideoBuffer& video);

}  // namespace gtd::screen
