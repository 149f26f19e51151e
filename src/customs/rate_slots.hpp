#pragma once
// The rate slots of the selection block filled for a chosen code from the rate base: the duty
// of the type's direction (export, or import with its variants), the excise with its variants,
// the units, and the per-cent slots normalized as fixed-point numbers of width 7 with 2
// decimals. Code selection asks the operator for a variant; the demo builder takes the first.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "formats/declaration_goods_item.hpp"
#include "formats/rate_base.hpp"
#include "formats/selection_block.hpp"

namespace gtd::tariff {

// One variant: its values (4 for duty, 2 for excise) and the reference, as text.
struct RateVariant {
    std::vector<std::array<std::uint8_t, 7>> values;
    std::array<std::uint8_t, 30> reference{};
    bool blank() const {
        auto is_blank = [](auto& t) {
            return std::all_of(t.begin(), t.end(), [](auto c) { return c == ' '; });
        };
        return is_blank(reference) && std::all_of(values.begin(), values.end(), is_blank);
    }
};

using RateVariants = std::array<RateVariant, 3>;
// The variant taken, 1-3, of the duty (true) or excise variants.
using VariantChoice = std::function<int(const RateVariants&, bool duty)>;

// Blanks the two rate areas, then fills them for the 9-digit code when the rate base holds it.
void fill_rate_slots(formats::RateBase& rates, formats::selection::Block& block,
                     std::span<const std::uint8_t> code, const VariantChoice& choose);

// The rates of a chosen code, from the selection block as code selection hands it back, into
// the goods item: both rate areas, the ECU unit's note and code, and the item flags of a rate
// per unit and of a rate per kilogram.
void take_rate_slots(formats::GoodsItemRecord& item, std::span<const std::uint8_t> block);

}  // namespace gtd::tariff
