#include "formats/scramble.hpp"

namespace gtd::formats {

void descramble(std::span<std::uint8_t> bytes) {
    for (auto& b : bytes) b = descramble_byte(b);
}

void scramble(std::span<std::uint8_t> bytes) {
    for (auto& b : bytes) b = scramble_byte(b);
}

std::vector<std::uint8_t> descrambled(std::span<const std::uint8_t> stored) {
    std::vector<std::uint8_t> plain(stored.begin(), stored.end());
    descramble(plain);
    return plain;
}

std::vector<std::uint8_t> scrambled(std::span<const std::uint8_t> plain) {
    std::vector<std::uint8_t> stored(plain.begin(), plain.end());
    scramble(stored);
    return stored;
}

}  // namespace gtd::formats
