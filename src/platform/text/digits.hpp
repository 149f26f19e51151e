#pragma once
// Decimal digits in texts: the one test of a digit and the three ways the suite reads a run of
// them — digits alone (a counter, a file name's number), the digits a text starts with (an
// amount's integer part), and fixed places where a blank counts as 0 (a date's or a code's
// places).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace gtd::text {

template <std::integral C>
constexpr bool is_digit(C c) {
    return c >= C{'0'} && c <= C{'9'};
}

// The digit's value, 0 for any other character.
constexpr unsigned digit_or_zero(std::uint8_t c) {
    return is_digit(c) ? static_cast<unsigned>(c - '0') : 0;
}

// Not empty, and nothing but digits.
template <typename Text>
constexpr bool all_digits(const Text& text) {
    if (std::empty(text)) return false;
    for (auto c : text)
        if (!is_digit(c)) return false;
    return true;
}

// The value of a text of digits alone; nullopt when it is empty, holds anything else or has
// more than 19 digits (beyond what 64 bits hold).
template <typename Text>
constexpr std::optional<std::uint64_t> digits_value(const Text& text) {
    if (!all_digits(text) || std::size(text) > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (auto c : text) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

// The value of the digits the text starts with, up to the first other character; the largest
// value when they are more than 64 bits hold.
constexpr std::uint64_t leading_digits(std::span<const std::uint8_t> text) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < text.size() && is_digit(text[i]); ++i) {
        if (value > (UINT64_MAX - 9) / 10) return UINT64_MAX;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The count places from `from` as digits, each place that is not a digit (a blank, a place
// past the end) counting as 0.
constexpr std::uint32_t place_digits(std::span<const std::uint8_t> text, std::size_t from,
                                     std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = from; i < from + count; ++i)
        value = value * 10 + (i < text.size() ? digit_or_zero(text[i]) : 0);
    return value;
}

}  // namespace gtd::text
