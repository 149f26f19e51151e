#pragma once
// What the parts of code selection share while it runs.
#include <cstdint>

#include "formats/bytes.hpp"
#include "formats/rate_base.hpp"
#include "formats/selection_block.hpp"
#include "hostapi/host.hpp"

namespace gtd::tariff {

struct TarselSession {
    Host& host;
    formats::selection::Block block{};
    MutableBytes descriptions;  // the caller's description buffer, in the arena
    formats::RateBase rates;
    std::uint8_t highlight = 0x70;

    std::span<std::uint8_t> slot(formats::selection::Field f) {
        return std::span(block).subspan(f.offset, f.width);
    }
    void set_status(std::uint16_t status);
};

// Fills the rate slots for a chosen 9-digit code (blanks first), with the variant windows.
void take_rates(TarselSession& s, std::span<const std::uint8_t> code);
// The description editing window; true when F10 accepts it.
bool edit_description(TarselSession& s);

}  // namespace gtd::tariff
