#pragma once
// The declaration number counter cnf\number.cnf: its first five bytes are the next free
// declaration number as five digits (plain text); the rest of the file belongs to the payment
// order and invoice counters and is left alone.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dos/files.hpp"

namespace gtd::formats {

inline constexpr std::string_view kCounterPath = "cnf\\number.cnf";
inline constexpr std::size_t kCounterDigits = 5;
// Numbers travel between programs as 16-bit values, so the counter goes from this one back to 1.
inline constexpr std::uint16_t kLastDeclarationNumber = 65535;

// The value of exactly five decimal digits; nullopt for anything else.
std::optional<std::uint32_t> parse_number_digits(std::span<const std::uint8_t> text);

// The first number from `start` on that no declaration file has, in doc or in arc, going from the
// last number back to 1 (0 and values beyond the last start at 1); nullopt when every one is taken.
std::optional<std::uint16_t> first_free_number(const dos::Files& files, std::uint32_t start);

// The number a new declaration gets when it is saved now; the counter is not changed. A
// counter that is missing or holds no five digits counts from 1.
std::optional<std::uint16_t> peek_declaration_number(dos::Files& files);

// Hands out that number and writes the one after it into the counter (a missing counter is
// created). The number, or the DOS error (error::file_not_found when every number is taken).
dos::Result<std::uint16_t> take_declaration_number(dos::Files& files);
// `count` numbers handed out in one change of the counter (an import), in the order they
// follow one another; the counter then holds the one after the last.
dos::Result<std::vector<std::uint16_t>> take_declaration_numbers(dos::Files& files,
                                                                 std::size_t count);

}  // namespace gtd::formats
