/*
 * Turns numbers into digit text and back for fixed fields and the console. The readers hand the
 * digit work to shared helpers and build wider numbers from smaller groups. The writers peel
 * digits off the low end of an unsigned value, and the console functions format into a local
 * buffer before sending it to the host. Nothing keeps state between calls.
 */
#include "customs/decimal_text.hpp"
#include "platform/text/digits.hpp"

#include <algorithm>
#include <array>

namespace gtd::common {

namespace {

using text::is_digit;

constexpr std::array<std::uint8_t, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                     '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

}  // namespace

void blank_leading_zeros(MutableBytes text) {
    for (std::size_t i = 0; i < text.size() && text[i] == '0'; ++i) {
        // The zero before a point stays so that an amount below 1 keeps its units place: "00.50"
        // becomes " 0.50". Text made only of zeros ends up all blank.
        if (i + 1 < text.size() && text[i + 1] == '.') break;
        text[i] = ' ';
    }
}

void numeric_field(ByteSpan source, MutableBytes field, int decimals) {
    std::fill(field.begin(), field.end(), std::uint8_t{' '});
    const int width = static_cast<int>(field.size());
    decimals = std::clamp(decimals, 0, width);
    // One place goes to the point: width 8 with 2 decimals leaves 5 integer places, so "12.345"
    // gives "   12.34".
    const int integer_width = decimals > 0 ? width - decimals - 1 : width;
    if (integer_width <= 0) return;  // no room for a units place: the field stays blank
    const int units = integer_width - 1;
    field[units] = '0';
    if (decimals > 0) {
        field[integer_width] = '.';
        // Only the first decimal gets a default zero; further ones stay blank unless the source
        // fills them, so "12" gives "   12.0 " in the same field.
        field[integer_width + 1] = '0';
    }

    std::size_t at = 0;
    while (at < source.size() && source[at] == ' ') ++at;
    const std::size_t first_digit = at;
    while (at < source.size() && is_digit(source[at])) ++at;
    // Right-aligned before the point: the lowest digits stay when the source is wider.
    int place = units;
    // Without any leading digit this loop does not run and the default "0" in the units place
    // stands, as for ".5" or "-5".
    for (std::size_t i = at; i > first_digit && place >= 0; --i, --place)
        field[place] = source[i - 1];

    if (decimals > 0 && at < source.size() && source[at] == '.') {
        ++at;
        for (int k = 0; k < decimals && at < source.size() && is_digit(source[at]); ++k, ++at)
            field[integer_width + 1 + k] = source[at];
    }

    // Stops at the first nonzero digit, so inner zeros survive: "0105" in a field of 6 becomes "
    // 105".
    for (int i = 0; i < units && (field[i] == ' ' || field[i] == '0'); ++i) field[i] = ' ';
}

std::uint32_t read_decimal(ByteSpan text) {
    return static_cast<std::uint32_t>(text::leading_digits(text));
}

std::uint8_t read_decimal2(ByteSpan text) {
    return static_cast<std::uint8_t>(text::place_digits(text, 0, 2));
}

std::uint16_t read_decimal3(ByteSpan text) {
    return static_cast<std::uint16_t>(text::place_digits(text, 0, 3));
}

std::uint16_t read_decimal4(ByteSpan text) {
    return static_cast<std::uint16_t>(text::place_digits(text, 0, 4));
}

std::uint32_t read_decimal5(ByteSpan text) {
    return text::place_digits(text, 0, 5);
}

std::uint32_t read_decimal6(ByteSpan text) {
    // A text shorter than the first group must pass an empty span, because subspan with an offset
    // beyond the end is undefined.
    return read_decimal3(text) * 1000u +
           read_decimal3(text.size() > 3 ? text.subspan(3) : ByteSpan{});
}

std::uint32_t read_decimal8(ByteSpan text) {
    return read_decimal4(text) * 10000u +
           read_decimal4(text.size() > 4 ? text.subspan(4) : ByteSpan{});
}

std::size_t write_decimal(std::uint32_t value, MutableBytes out) {
    // Ten places hold the largest 32-bit value, 4294967295.
    std::array<std::uint8_t, 10> digits{};
    std::size_t count = 0;
    // The body runs once even for 0, which is therefore written as "0".
    do {
        digits[count++] = static_cast<std::uint8_t>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    const std::size_t written = std::min(count, out.size());
    // A short buffer keeps the highest digits: 12345 into 3 characters gives "123".
    for (std::size_t i = 0; i < written; ++i) out[i] = digits[count - 1 - i];
    return written;
}

void write_decimal_digits(std::uint32_t value, MutableBytes out, int width) {
    // The division also runs for places beyond the buffer, so the digits that fit keep their
    // position: 1234 with width 4 in 2 characters gives "12".
    for (int i = width - 1; i >= 0; --i, value /= 10)
        if (static_cast<std::size_t>(i) < out.size())
            out[i] = static_cast<std::uint8_t>('0' + value % 10);
}

void write_hex_digits(std::uint32_t value, MutableBytes out, int width) {
    for (int i = width - 1; i >= 0; --i, value >>= 4)
        if (static_cast<std::size_t>(i) < out.size()) out[i] = kHexDigits[value & 0xF];
}

void print_hex(Host& host, std::uint32_t value) {
    std::array<std::uint8_t, 8> text{};
    write_hex_digits(value, text, 8);
    // The last digit is never skipped, so 0 prints as "0" and 0x1A as "1A".
    std::size_t first = 0;
    while (first + 1 < text.size() && text[first] == '0') ++first;
    host.console_write(ByteSpan(text).subspan(first));
}

void print_hex2(Host& host, std::uint8_t value) {
    std::array<std::uint8_t, 2> text{};
    write_hex_digits(value, text, 2);
    host.console_write(text);
}

void print_hex4(Host& host, std::uint16_t value) {
    std::array<std::uint8_t, 4> text{};
    write_hex_digits(value, text, 4);
    host.console_write(text);
}

}  // namespace gtd::common
