#pragma once
// The two screens of a code's rates, shared by the rate card and the rate editor: the charges
// (import duty with its variants, excise with its variants, the unit of the ECU rates, export
// duty) and the regimes (six flags with notes, the units of measure). Each is a template of
// lines and a table of editable fields placed in it.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "hostapi/types.hpp"

namespace gtd::tariff {

struct RateCardField {
    std::uint8_t field;   // rate field number
    std::uint8_t column;  // inside the window: the template's first character is column 1
    std::uint8_t row;     // inside the window: the template's first line is row 1
    std::uint8_t width;
};

struct RateCardScreen {
    std::span<const RateCardField> fields;  // in editing order
    std::span<const std::uint8_t, 12> help_topic;
    std::span<const std::uint8_t, 6> switch_label;  // F8
    // The template's lines, each blank-padded to the width of the first.
    std::vector<std::vector<std::uint8_t>> (*lines)();
};

const RateCardScreen& charges_screen();
const RateCardScreen& regimes_screen();

}  // namespace gtd::tariff
