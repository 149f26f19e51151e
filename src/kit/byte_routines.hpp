#pragma once
// Small routines over byte buffers and numbers: replacing a byte, percentage.
#include <cstdint>

#include "hostapi/host.hpp"

namespace gtd::common {

// Replaces every occurrence of `from` in the buffer by `to`.
void replace_byte(MutableBytes buffer, std::uint8_t from, std::uint8_t to);

// a x 100 / b in 16 bits, keeping both 32-bit values within 16 bits by halving them together.
// A zero divisor gives 0, and a quotient beyond 16 bits (or a divisor halved to zero) gives
// FFFFh, where the machine would have stopped the program with a divide error.
std::uint16_t percentage(std::uint32_t a, std::uint32_t b);

}  // namespace gtd::common
