#pragma once
// Decimal text of amounts, rates, weights and counts: blanking of leading zeros, fixed numeric
// fields, and conversions between decimal or hexadecimal text and binary numbers.
//
// Readers take a fixed count of characters and never look past the text they are given:
// characters that are missing, or are not digits, count as 0. Writers fill exactly their
// width (or stop at the end of the buffer) and keep leading zeros.
#include <cstddef>
#include <cstdint>

#include "hostapi/host.hpp"

namespace gtd::common {

// Turns each leading "0" into a space, stopping at the first other character or at a "0"
// directly before ".".
void blank_leading_zeros(MutableBytes text);

// Copies a decimal text into a fixed field of field.size() characters with `decimals` places:
// units place "0" (and ".0" with decimals), the source's integer digits (after its leading
// spaces) right-aligned before the point, up to `decimals` digits after its "." following the
// point, then leading zeros blanked except the units place.
void numeric_field(ByteSpan source, MutableBytes field, int decimals);

// Decimal text to binary.
std::uint32_t read_decimal(ByteSpan text);   // digits up to the first non-digit
std::uint8_t read_decimal2(ByteSpan text);   // 0-99
std::uint16_t read_decimal3(ByteSpan text);  // two digits x 10 + the third
std::uint16_t read_decimal4(ByteSpan text);  // 0-9999, two 2-digit groups
std::uint32_t read_decimal5(ByteSpan text);  // first digit x 10000 + 4 digits
std::uint32_t read_decimal6(ByteSpan text);  // two 3-character groups
std::uint32_t read_decimal8(ByteSpan text);  // two 4-digit groups

// Binary to decimal text. The variable form writes no leading zeros and gives its length
// (cut at the end of the buffer); the fixed form (2, 3, 4, 5, 6, 8 or 10 digits) writes the
// last `width` digits of the value.
std::size_t write_decimal(std::uint32_t value, MutableBytes out);
void write_decimal_digits(std::uint32_t value, MutableBytes out, int width);

// Hexadecimal text in capitals (2, 3, 4 or 8 digits): the last `width` digits of the value.
void write_hex_digits(std::uint32_t value, MutableBytes out, int width);

// Hexadecimal on the console (DOS character output): without leading zeros, or 2 / 4 digits.
void print_hex(Host& host, std::uint32_t value);
void print_hex2(Host& host, std::uint8_t value);
void print_hex4(Host& host, std::uint16_t value);

}  // namespace gtd::common
