#pragma once
// The 44 rate fields of a rate record (dat\base12.dat) as the rate base access addresses them:
// where each is kept in the 80 bytes and how wide its text is.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/text/digits.hpp"

namespace gtd::formats::rate {

inline constexpr std::size_t kRecordSize = 80;  // bytes read and written of each record
inline constexpr std::size_t kHeaderSize = 16;
inline constexpr int kFieldCount = 44;

enum class Kind : std::uint8_t {
    code,    // the packed code at offset 0
    number,  // 1-byte index into the number dictionary
    value,   // 2-byte index into the value dictionary
    text,    // 2-byte index into the text dictionary
    flag,    // a bit of the regime flags word
};

struct Field {
    Kind kind;
    std::uint8_t offset;  // of the index (or of the flags word)
    std::uint8_t width;   // of the field's text
    std::uint8_t bit = 0;
};

inline constexpr std::uint8_t kFlagsOffset = 29;
inline constexpr std::size_t kNumberWidth = 3, kValueWidth = 7, kTextWidth = 30, kFlagWidth = 3;

// Field n is kFields[n - 1].
inline constexpr std::array<Field, kFieldCount> kFields = {{
    {Kind::code, 0, 10},  // 1 code
    {Kind::number, 5, 3},
    {Kind::number, 6, 3},  // 2, 3 units
    {Kind::value, 7, 7},
    {Kind::value, 9, 7},
    {Kind::value, 11, 7},  // 4-6
    {Kind::value, 13, 7},
    {Kind::value, 15, 7},
    {Kind::value, 17, 7},  // 7-9
    {Kind::text, 19, 30},
    {Kind::text, 21, 30},  // 10, 11
    {Kind::value, 23, 7},
    {Kind::value, 25, 7},
    {Kind::text, 27, 30},  // 12-14 export
    {Kind::flag, kFlagsOffset, 3, 0},
    {Kind::text, 31, 30},  // 15, 16
    {Kind::flag, kFlagsOffset, 3, 1},
    {Kind::text, 33, 30},  // 17, 18
    {Kind::flag, kFlagsOffset, 3, 2},
    {Kind::text, 35, 30},  // 19, 20
    {Kind::flag, kFlagsOffset, 3, 3},
    {Kind::text, 37, 30},  // 21, 22
    {Kind::flag, kFlagsOffset, 3, 4},
    {Kind::text, 39, 30},  // 23, 24
    {Kind::flag, kFlagsOffset, 3, 5},
    {Kind::text, 41, 30},  // 25, 26
    {Kind::value, 43, 7},
    {Kind::value, 45, 7},
    {Kind::value, 47, 7},  // 27-29
    {Kind::value, 49, 7},
    {Kind::text, 51, 30},  // 30, 31
    {Kind::value, 53, 7},
    {Kind::value, 55, 7},
    {Kind::value, 57, 7},  // 32-34
    {Kind::value, 59, 7},
    {Kind::text, 61, 30},  // 35, 36
    {Kind::value, 63, 7},
    {Kind::value, 65, 7},
    {Kind::text, 67, 30},  // 37-39
    {Kind::value, 69, 7},
    {Kind::value, 71, 7},
    {Kind::text, 73, 30},  // 40-42
    {Kind::number, 75, 3},
    {Kind::text, 76, 30},  // 43, 44
}};

// Field numbers by meaning, for the programs that fill slots from them.
namespace field {
inline constexpr int code = 1, main_unit = 2, extra_unit = 3;
inline constexpr int duty_preferential_percent = 4, duty_full_percent = 5;
inline constexpr int duty_preferential_ecu = 6, duty_full_ecu = 7;
inline constexpr int excise_percent = 8, excise_ecu = 9;
inline constexpr int duty_reference = 10, excise_reference = 11;
inline constexpr int export_percent = 12, export_ecu = 13, export_reference = 14;
inline constexpr int import_licence = 15, export_licence = 17, export_quota = 19;
inline constexpr int certification = 21, nuclear_control = 23, import_vat = 25;
inline constexpr int duty_variant2 = 27, duty_variant3 = 32;      // 4 values and a reference each
inline constexpr int excise_variant2 = 37, excise_variant3 = 40;  // 2 values and a reference
inline constexpr int ecu_unit = 43, ecu_unit_note = 44;
}  // namespace field

constexpr const Field* field_of(int n) {
    return n >= 1 && n <= kFieldCount ? &kFields[static_cast<std::size_t>(n - 1)] : nullptr;
}

// The dictionaries: numbers are 16-bit entries reached by a one-byte index; values and texts
// are entries of their field width reached by 16-bit indexes.
inline constexpr std::size_t kNumberEntrySize = 2;
inline constexpr std::uint16_t kMaxNumberIndex = 255;
inline constexpr std::uint16_t kMaxIndex = 0xFFFF;

// "007" from 7; a number above 999 shows its last three digits.
constexpr std::array<std::uint8_t, 3> number_text(std::uint16_t n) {
    n %= 1000;
    return {static_cast<std::uint8_t>('0' + n / 100), static_cast<std::uint8_t>('0' + n / 10 % 10),
            static_cast<std::uint8_t>('0' + n % 10)};
}

// The number of 3 characters, a space (or any non-digit) counting as 0.
constexpr std::uint16_t number_of_text(std::span<const std::uint8_t, 3> text) {
    return static_cast<std::uint16_t>(text::place_digits(text, 0, text.size()));
}

}  // namespace gtd::formats::rate
