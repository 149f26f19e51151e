#pragma once
// The byte scramble of the suite's data and settings files. Every byte is treated on its
// own, so a file may be scrambled or descrambled in blocks of any size.
#include <cstdint>
#include <span>
#include <vector>

namespace gtd::formats {

// The two constants every program applies alike: stored = (plain XOR mask) + offset.
inline constexpr std::uint8_t kScrambleOffset = 0x5A;  // A
inline constexpr std::uint8_t kScrambleMask = 0xC3;    // B

constexpr std::uint8_t descramble_byte(std::uint8_t stored) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(stored - kScrambleOffset) ^
                                     kScrambleMask);
}

constexpr std::uint8_t scramble_byte(std::uint8_t plain) {
    return static_cast<std::uint8_t>((plain ^ kScrambleMask) + kScrambleOffset);
}

// In place: bytes as stored become plain bytes.
void descramble(std::span<std::uint8_t> bytes);
// In place: plain bytes become bytes as stored.
void scramble(std::span<std::uint8_t> bytes);

// Copying forms.
std::vector<std::uint8_t> descrambled(std::span<const std::uint8_t> stored);
std::vector<std::uint8_t> scrambled(std::span<const std::uint8_t> plain);

}  // namespace gtd::formats
