#pragma once
// Goods codes: 9 decimal digits, kept packed in the rate base (two digits a byte, low nibble
// first) and shown in display form (groups of 2, 2, 2 and 3 digits joined by points).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gtd::formats {

inline constexpr std::size_t kCodeDigits = 9;
inline constexpr std::size_t kPackedCodeSize = 5;
inline constexpr std::size_t kUnpackedCodeSize = 10;  // the 9 digits and "0"
inline constexpr std::size_t kDisplayCodeSize = 12;   // "84.71.30.000"
inline constexpr std::size_t kHeadingDigits = 4;

using PackedCode = std::array<std::uint8_t, kPackedCodeSize>;
using DisplayCode = std::array<std::uint8_t, kDisplayCodeSize>;

// Packs the first 10 characters (missing ones count as blanks); character i contributes
// (c - '0') in 8-bit arithmetic, and the fifth byte keeps only digit 9, so a 10th character
// is ignored.
PackedCode pack_code(std::span<const std::uint8_t> code);
// The 10 characters of a packed code: each byte's low nibble, then its high nibble, as
// digits; the 10th is always "0".
std::array<std::uint8_t, kUnpackedCodeSize> unpack_code(std::span<const std::uint8_t, 5> packed);
// The heading word of a code: its first 4 characters packed, little-endian.
std::uint16_t pack_heading(std::span<const std::uint8_t> code);

// Display form of a 9-character code: groups of 2, 2, 2 and 3 joined by points; when
// `up_to_last_group`, groups after the last one holding a non-blank are blank, points too.
DisplayCode display_code(std::span<const std::uint8_t> code, bool up_to_last_group = false);
// The 9 characters of a display form (positions 0, 1, 3, 4, 6, 7, 9, 10, 11).
std::array<std::uint8_t, kCodeDigits> code_of_display(std::span<const std::uint8_t> display);

// Number of leading digits of a 9-character code text (a code of all 9 has a rate card).
std::size_t code_digit_count(std::span<const std::uint8_t> code);

}  // namespace gtd::formats
