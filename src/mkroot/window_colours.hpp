#pragma once
// dat\eva.pal, the host's window colour table: byte N is the text attribute of colour group 4,
// index N. Built from data/colours/eva.pal.txt.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/palette.hpp"
#include "mkroot/diagnostic.hpp"

namespace gtd::mkroot {

using WindowColours = std::array<std::uint8_t, shell::kWindowElements>;

// Source lines "NN AA  # what it colours": index and attribute in hexadecimal, every index
// exactly once; blank lines and '#' comments are skipped. A refusal gives the line.
[[nodiscard]] Built<WindowColours> compile_window_colours(std::string_view source);

}  // namespace gtd::mkroot
