#pragma once
// colors: the suite's colours, either the sixteen screen colours of the video adapter's
// palette or the colour of each element of the host's windows. The job comes as a 2-byte
// word at the start of the exchange buffer; at the end the host is told to take the new
// colours.
#include <cstdint>
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::tools {

// As shipped: dat\colors.exe.
inline constexpr std::string_view kColorsName = common::program_file::colours.name();

// The job words, and the same as the bytes a main-menu job hands over (the rest of the
// exchange buffer's first 100 bytes being zero, the word's high byte is 0).
inline constexpr std::uint16_t kScreenPaletteJob = 3, kWindowColoursJob = 5;
inline constexpr std::string_view kScreenPaletteArgument = "\x03";
inline constexpr std::string_view kWindowColoursArgument = "\x05";

// The program entry; the exit code.
int colors_main(Host& host);

}  // namespace gtd::tools
