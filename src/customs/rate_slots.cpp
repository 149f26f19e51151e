/*
 * Carries tariff rates from the rate base through the selection block into a goods item. Filling
 * looks up the code, lets the caller's choice pick among the import variants and writes the texts
 * into fixed slots, with percentages normalized in place. Taking then copies the finished areas
 * into the item and derives its flags from them. The two halves share only the block, so it must
 * be filled before it is taken.
 */
#include "customs/rate_slots.hpp"

#include <algorithm>

#include "customs/decimal_text.hpp"

namespace gtd::tariff {

namespace {

using namespace formats;
namespace field = rate::field;

// The unit code of the kilogram, which marks a rate per kilogram.
constexpr auto kKilogram = "166"_cp;

struct Slots {
    RateBase& rates;
    selection::Block& block;
    std::span<std::uint8_t> slot(selection::Field f) {
        return std::span(block).subspan(f.offset, f.width);
    }
};

// Keeps the texts in the order of the given field numbers, which fill_rate_slots relies on when it
// picks values by index. The rate base must already stand on the code's record, since only field
// numbers are passed.
RateVariant read_variant(RateBase& rates, std::initializer_list<int> values, int reference) {
    RateVariant v;
    for (int f : values) {
        v.values.emplace_back();
        rates.get_field(f, v.values.back());
    }
    rates.get_field(reference, v.reference);
    return v;
}

// The slot is blanked first so that a shorter text leaves no tail of the former one; a longer text
// is cut at the slot's width.
void put(Slots& s, selection::Field slot, std::span<const std::uint8_t> text) {
    auto to = s.slot(slot);
    std::fill(to.begin(), to.end(), ' ');
    std::copy_n(text.begin(), std::min(text.size(), to.size()), to.begin());
}

// Reads exactly as many bytes as the slot is wide, which must not exceed kTextWidth.
void put_field(Slots& s, selection::Field slot, int rate_field) {
    std::array<std::uint8_t, rate::kTextWidth> text{};
    s.rates.get_field(rate_field, std::span(text).first(slot.width));
    put(s, slot, std::span(text).first(slot.width));
}

// A per-cent slot as a number of width 7 with 2 decimals.
void normalize(Slots& s, selection::Field slot) {
    // The text is copied out first because the result is written over the same slot. The slot must
    // be at least 7 bytes wide.
    std::array<std::uint8_t, 7> source{};
    std::copy_n(s.slot(slot).begin(), source.size(), source.begin());
    common::numeric_field(source, s.slot(slot), 2);
}

void ecu_unit_slots(Slots& s) {
    put_field(s, selection::kEcuUnitNote, field::ecu_unit_note);
    put_field(s, selection::kEcuUnitCode, field::ecu_unit);
}

}  // namespace

// Duty and excise are filled independently, each only if bit 0 of its request byte is set. The
// choice is called once per requested import group.
void fill_rate_slots(RateBase& rates, selection::Block& block, std::span<const std::uint8_t> code,
                     const VariantChoice& choose) {
    Slots s{rates, block};
    using namespace selection;
    const bool found = s.rates.find_code(code) != kNotFoundRecord;
    // Both areas are blanked before the result of the search is looked at, so an unknown code does
    // not keep the rates of the previous one.
    std::fill_n(s.block.begin() + kExciseArea.offset, kExciseArea.width, ' ');
    std::fill_n(s.block.begin() + kDutyArea.offset, kDutyArea.width, ' ');
    if (!found) return;
    const bool import = s.block[kTypeClass.offset] >= kFirstImportClass;
    if (s.block[kDutyRequest.offset] & 1) {
        ecu_unit_slots(s);
        if (!import) {
            // Export has one percentage and one ECU rate, so each goes into both the preferential
            // and the full slot.
            put_field(s, kDutyPreferentialPercent, field::export_percent);
            put_field(s, kDutyFullPercent, field::export_percent);
            put_field(s, kDutyPreferentialEcu, field::export_ecu);
            put_field(s, kDutyFullEcu, field::export_ecu);
        } else {
            const RateVariants variants = {
                read_variant(s.rates, {4, 5, 6, 7}, field::duty_reference),
                read_variant(s.rates, {27, 28, 29, 30}, 31),
                read_variant(s.rates, {32, 33, 34, 35}, 36),
            };
            // The choice counts from 1 and must lie within 1 to 3: an answer of 2 takes index 1,
            // the variant read from fields 27 to 30.
            const RateVariant& v = variants[static_cast<std::size_t>(choose(variants, true) - 1)];
            // The values come in the order preferential per cent, full per cent, preferential ECU,
            // full ECU.
            put(s, kDutyPreferentialPercent, v.values[0]);
            put(s, kDutyFullPercent, v.values[1]);
            put(s, kDutyPreferentialEcu, v.values[2]);
            put(s, kDutyFullEcu, v.values[3]);
        }
        put_field(s, kEcuUnit, field::ecu_unit);
        normalize(s, kDutyPreferentialPercent);
        normalize(s, kDutyFullPercent);
    }
    // Excise is filled for import classes only; for export its area stays blank even when
    // requested.
    if ((s.block[kExciseRequest.offset] & 1) && import) {
        ecu_unit_slots(s);
        const RateVariants variants = {
            read_variant(s.rates, {field::excise_percent, field::excise_ecu},
                         field::excise_reference),
            read_variant(s.rates, {37, 38}, 39),
            read_variant(s.rates, {40, 41}, 42),
        };
        const RateVariant& v = variants[static_cast<std::size_t>(choose(variants, false) - 1)];
        put(s, kExcisePercent, v.values[0]);
        put(s, kExciseEcu, v.values[1]);
        // Written here as well as in the duty branch, because excise may be requested without
        // duty.
        put_field(s, kEcuUnit, field::ecu_unit);
        // The excise ECU rate refers to the same unit, so the editor's kilogram test finds it.
        put_field(s, kExciseUnit, field::ecu_unit);
        normalize(s, kExcisePercent);
    }
}

// Each area is copied as one run of bytes, so the item's fields from the first excise and the
// first duty percentage on must keep the order and widths of the block's slots. The flags are
// worked out afterwards from the item itself.
void take_rate_slots(formats::GoodsItemRecord& item, std::span<const std::uint8_t> block) {
    std::copy_n(block.begin() + selection::kExciseArea.offset, selection::kExciseArea.width,
                item.begin() + kGoodsItem.excise_percent.offset);
    std::copy_n(block.begin() + selection::kDutyArea.offset, selection::kDutyArea.width,
                item.begin() + kGoodsItem.duty_preferential_percent.offset);
    formats::put_field(item, kGoodsItem.ecu_unit_name,
                       std::span(block).subspan(selection::kEcuUnitNote.offset, 7));
    formats::put_field(item, kGoodsItem.ecu_rate_unit,
                       std::span(block).subspan(selection::kEcuUnitCode.offset, 3));
    auto& flags = item[kGoodsItem.item_flags.offset];
    auto& unit_flags = item[kGoodsItem.unit_flags.offset];
    // Bit 0 is cleared in both bytes first, so a flag from an earlier code does not survive; the
    // other bits are kept.
    flags &= 0xFE;
    unit_flags &= 0xFE;
    // One ECU rate that is not blank, duty or excise, is enough to mark a rate per unit.
    if (!formats::field_is_blank(item, kGoodsItem.duty_preferential_ecu) ||
        !formats::field_is_blank(item, kGoodsItem.duty_full_ecu) ||
        !formats::field_is_blank(item, kGoodsItem.excise_ecu))
        flags |= 1;
    const auto per_kilogram = [&](GoodsField f) {
        const auto unit = formats::field_bytes(item, f);
        return std::equal(unit.begin(), unit.end(), kKilogram.begin());
    };
    // Either unit being the kilogram sets the flag, so a per-kilogram excise counts even if the
    // duty has another unit.
    if (per_kilogram(kGoodsItem.duty_ecu_unit) || per_kilogram(kGoodsItem.excise_ecu_unit))
        unit_flags |= 1;
}

}  // namespace gtd::tariff
