#include "formats/scramble.hpp"

// Whole dictionaries and nomenclature files pass through these: on x86-64 the AVX2 form, where
// the processor has it, takes 32 bytes a step.
#if defined(__x86_64__)
#define GTD_BYTE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define GTD_BYTE_LOOP
#endif

namespace gtd::formats {

GTD_BYTE_LOOP void descramble(std::span<std::uint8_t> bytes) {
    for (auto& b : bytes) b = descramble_byte(b);
}

GTD_BYTE_LOOP void scramble(std::span<std::uint8_t> bytes) {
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
