/*
 * Replaces bytes in place and computes percentages rounded down.
 */
#include "kit/byte_routines.hpp"

#include <algorithm>

namespace gtd::common {

void replace_byte(MutableBytes buffer, std::uint8_t from, std::uint8_t to) {
    std::replace(buffer.begin(), buffer.end(), from, to);
}

std::uint16_t percentage(std::uint32_t a, std::uint32_t b) {
    if (b == 0) return 0;
    while (a > 0xFFFF) {
        a >>= 1;
        b >>= 1;
    }
    // With a at most FFFFh, the product cannot overflow 32 bits.
    std::uint32_t product = a * 100;
    while (b > 0xFFFF) {
        // The dividend is halved with the divisor: 200000 of 400000 ends as 2500000 / 50000, which
        // is 50.
        product >>= 1;
        b >>= 1;
    }
    if (b == 0) return 0xFFFF;  // halved away: a is beyond any percentage of it
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(product / b, 0xFFFF));
}

}  // namespace gtd::common
