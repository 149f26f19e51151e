#pragma once
// The rate editor's group screens (regimes, import, excise, export of a whole code range) and
// its print screen. A group screen is a range line and rows of the rate card's screens with
// their fields; its first two fields are the range's start and end codes.
#include <cstdint>

#include "rate_cards/rate_edit_screen.hpp"

namespace gtd::tariff {

enum class RateGroup : std::uint8_t { regimes, import, excise, export_ };

// The two range codes are fields 0 and 1 of a group or print screen; they name no rate field.
inline constexpr std::size_t kRangeStart = 0, kRangeEnd = 1;
inline constexpr std::uint8_t kRangeCodeWidth = 9;

// Every field blank; labels F9 "Выполн", F10 "Выход ".
EditScreen group_screen(RateGroup group);
EditScreen print_screen();

}  // namespace gtd::tariff
