// Screen 2: where the boxes 31 to 47 of one goods item stand, their help topics and what
// leaving them does, in list order.
#include <algorithm>
#include <array>

#include "formats/declaration_form_screen2.hpp"
#include "programs/declar/form_places.hpp"

namespace gtd::editor {

namespace {

using namespace places;
using formats::box44_line;
using formats::box47_line;
using formats::kGoodsItem;
using formats::kHeader;
using formats::rows::date_parts;
using L = LeaveAction;

// Box 44 lines 1-8 on rows 11-18: the document text (leaving lines 1-7 keeps their prefix
// for the remembered lines) and the three parts of its date.
constexpr std::array<FieldPlace, 32> box44_places() {
    std::array<FieldPlace, 32> out{};
    for (int k = 1; k <= 8; ++k) {
        const auto line = box44_line(k);
        const auto date = date_parts(line.date);
        const auto row = static_cast<std::uint8_t>(10 + k);
        const LeaveAction text_left = k < 8 ? L::document_line : L::none;
        std::copy_n(std::array{place(line.text, {12, row}, "grafa_44", text_left),
                               place(date.day, {46, row}, "grafa_44", L::date_day),
                               place(date.month, {49, row}, "grafa_44", L::date_month),
                               place(date.year, {52, row}, "grafa_44", L::date_year)}
                        .begin(),
                    4, out.begin() + 4 * (k - 1));
    }
    return out;
}

// Box 47 lines 1-3 on rows 21-23; leaving any part calculates the goods item's payments.
constexpr std::array<FieldPlace, 21> box47_places() {
    std::array<FieldPlace, 21> out{};
    // Paired by index with the parts list below: kind at column 8, mark at 11, base at 13, and so
    // on to method at 53. Both lists must change together.
    constexpr std::uint8_t kColumns[] = {8, 11, 13, 26, 36, 49, 53};
    for (int k = 1; k <= 3; ++k) {
        const auto line = box47_line(k);
        // Listed in the order of the record table, which the join checks later; the order here
        // also decides which column a part gets.
        const formats::GoodsField parts[] = {line.kind, line.mark,    line.base,  line.rate,
                                             line.sum,  line.letters, line.method};
        for (std::size_t p = 0; p < std::size(parts); ++p)
            out[7 * static_cast<std::size_t>(k - 1) + p] =
                place(parts[p], {kColumns[p], static_cast<std::uint8_t>(20 + k)}, "grafa_47",
                      L::item_payments);
    }
    return out;
}

// Four pieces are strung together in list order: 21 single fields, 32 for box 44, 21 for box 47
// and 13 more, 87 in all. List order is not screen order: the OKPO RNI code stands on row 19 but
// comes last. Header and goods item fields are mixed freely, as place() tells the record kind from
// the field's type. The national currency letters are listed three times, at different positions;
// one record field may be shown in several places as long as the cells differ.
constexpr auto kPlaces = join(
    std::array{
        place(kGoodsItem.box33_code, {66, 1}, "grafa_33", L::commodity_code),
        place(kGoodsItem.box31_description, {5, 1}, "grafa_31", L::goods_archive),
        place(kGoodsItem.box31_line8, {15, 8}, "grafa_31"),
        place(kHeader.box31_container, {1, 9}, "grafa_31"),
        place(kGoodsItem.box31_packages, {15, 9}, "grafa_31", L::recalculation),
        place(kGoodsItem.box31_quantity, {27, 9}, "grafa_31", L::item_payments),
        place(kGoodsItem.box31_quantity_unit, {38, 9}, "grafa_31"),
        place(kGoodsItem.ecu_quantity, {27, 10}, "grafa_31", L::item_payments),
        place(kGoodsItem.ecu_unit_name, {38, 10}),
        place(kHeader.box41_weight_unit, {49, 9}, "grafa_41"),
        place(kGoodsItem.box41_unit_code, {53, 9}, "grafa_41"),
        place(kGoodsItem.box34_country_code, {48, 4}, "grafa_34", L::item_payments),
        place(kGoodsItem.box35_gross_weight, {60, 4}, "grafa_35", L::weight),
        place(kGoodsItem.box36_preference, {73, 4}, "grafa_36", L::item_payments),
        place(kGoodsItem.box36_vat_preference, {76, 4}, "grafa_36", L::item_payments),
        place(formats::form_screen2::kProcedure.line(1), {47, 7}, "grafa_37"),
        place(formats::form_screen2::kProcedure.line(2), {50, 7}, "grafa_37"),
        place(formats::form_screen2::kProcedure.line(3), {53, 7}, "grafa_37"),
        place(kGoodsItem.box38_net_weight, {58, 7}, "grafa_38", L::weight),
        place(kGoodsItem.box39_quota, {71, 7}, "grafa_39"),
        place(kGoodsItem.box40_previous_document, {60, 9}, "grafa_40"),
    },
    box44_places(), box47_places(),
    std::array{
        place(kHeader.ecu_rate, {21, 19}, "", L::ecu_rate),
        place(kHeader.national_currency_letters, {31, 19}),
        place(kGoodsItem.box42_invoice_value, {58, 13}, "", L::recalculation),
        place(kHeader.box22_currency_letters, {74, 13}),
        place(kGoodsItem.transport_insurance_share, {58, 15}, "", L::recalculation),
        place(kHeader.national_currency_letters, {74, 15}),
        place(kGoodsItem.box42_invoice_value_national, {58, 17}, "", L::recalculation),
        place(kHeader.national_currency_letters, {74, 17}),
        place(kGoodsItem.box43_valuation_method, {60, 19}),
        place(kGoodsItem.box45_customs_value, {67, 19}, "", L::recalculation),
        place(kGoodsItem.box46_statistical_value, {66, 22}, "", L::recalculation),
        place(formats::form_screen2::kItemNumberShown, {55, 1}),
        place(kGoodsItem.okpo_rni_code, {46, 19}, "grafa_44", L::okpo_rni_code),
    });

// The count is taken from the joined table, so adding a row here without its descriptor, or the
// reverse, stops the build, as does a block of box 44 or box 47 whose parts are in another order
// than the record table.
constexpr auto kFields = join_places<kPlaces.size()>(formats::form_screen2::kFields, kPlaces);
// Counts every line of a field that spans several, not just its first. The three procedure parts
// at columns 47, 50 and 53 of row 7 may each be at most three wide before they meet the next one
// or, for the third, stay clear of the net weight at 58 with up to five.
static_assert(places_fit(kFields));

}  // namespace

// One table serves whichever goods item is shown: the entries hold offsets into the record, not
// pointers to a particular item.
std::span<const FormField> screen2_form_fields() {
    return kFields;
}

}  // namespace gtd::editor
