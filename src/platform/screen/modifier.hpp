#pragma once
#include <cstdint>

namespace gtd::screen {

// A modifier key held alone: the key-label row shows its label line meanwhile.
enum class Modifier : std::uint8_t { none, ctrl, alt };

}  // namespace gtd::screen
