/*
 * Assembles the field table of the goods item screen at compile time from four pieces joined in
 * order: 21 entries up to box 40, 32 for box 44, 21 for box 47 and 13 closing ones. The two
 * repeated boxes are generated by loops, the rest is written out. Entries made with goods()
 * address the current item's record, those made with header() the declaration's header, and the
 * two kinds are mixed. The position of a piece in the join fixes the indexes of its fields.
 */
#pragma once
// Screen 2: the record fields of one goods item, boxes 31 to 47, in list order.
#include <algorithm>
#include <array>

#include "formats/declaration_form_rows.hpp"

namespace gtd::formats::form_screen2 {

using namespace rows;
using formats::box44_line;
using formats::box47_line;
using formats::kGoodsItem;
using formats::kHeader;
using C = CopyList;

// The units list is shared by both codes of box 41 and the procedure list by the first two parts
// of box 37; their CopyList values differ.
inline constexpr std::string_view kUnits = "dat\\measure.dat", kProcedures = "dat\\dnreg.dat";

// Box 44 lines 1-8, each the document text and the three parts of its date; lines 1-7 offer
// the line's remembered lines, line 8 is not remembered and has no chooser.
inline constexpr std::string_view kRememberedLines[] = {
    "dat\\oldoc1.dat", "dat\\oldoc2.dat", "dat\\oldoc3.dat", "dat\\oldoc4.dat",
    "dat\\oldoc5.dat", "dat\\oldoc6.dat", "dat\\oldoc7.dat",
};
// Returns eight groups of four descriptors, 8 * 4 = 32, in the order text, day, month, year.
constexpr std::array<FieldDescriptor, 32> box44_fields() {
    std::array<FieldDescriptor, 32> out{};
    for (int k = 1; k <= 8; ++k) {
        const auto line = box44_line(k);
        const auto date = date_parts(line.date);
        // The test on k also guards the index: the table has seven paths, and k = 8 would read
        // element 7, one past its end. Only the chosen arm of the conditional is evaluated.
        const Lookup chooser = k < 8 ? document_chooser(kRememberedLines[k - 1]) : none;
        auto at = out.begin() + 4 * (k - 1);
        *at++ = goods(line.text, text, 1, 33, 0xB0, chooser);
        // The order in the braces is the order in the table, so the day has to come first.
        for (GoodsField part : {date.day, date.month, date.year})
            *at++ = goods(part, digits, 1, 2, 0xB0, none);
    }
    return out;
}

// Box 47 lines 1-3 (duty, excise, VAT), each kind, mark, base, rate, sum, letters, method.
constexpr std::array<FieldDescriptor, 21> box47_fields() {
    // The size is 3 lines of 7 fields. A field added to a line changes this 21, the count passed
    // to copy_n and the factor in the offset together.
    std::array<FieldDescriptor, 21> out{};
    for (int k = 1; k <= 3; ++k) {
        const auto line = box47_line(k);
        std::copy_n(std::array{goods(line.kind, digits, 1, 3, 0x20, none),
                               goods(line.mark, text, 1, 1, 0x20, none),
                               goods(line.base, digits, 1, 12, 0x20, none),
                               goods(line.rate, text, 1, 9, 0x20, none),
                               goods(line.sum, digits, 1, 12, 0x20, none),
                               goods(line.letters, text, 1, 3, 0x20, none),
                               goods(line.method, text, 1, 2, 0x20, none)}
                        .begin(),
                    7, out.begin() + 7 * (k - 1));
    }
    return out;
}

// The procedure is kept once in the header, so an edit made while one goods item is shown holds
// for the declaration as a whole.
inline constexpr auto kProcedure = kHeader.box37_procedure;
// Skips the first position of the stored item number and shows the next two digits.
inline constexpr auto kItemNumberShown =
    kGoodsItem.box32_item_number.part(1, 2, formats::Encoding::digits);

// Counting from 0, box 44 starts at 21, box 47 at 53 and the closing piece at 74. The national
// currency letters stand at 75, 79 and 81, all naming the same header field, so a search by record
// field can match more than one entry.
inline constexpr auto kFields = join(
    std::array{
        goods(kGoodsItem.box33_code, digits, 1, 12, 0x20, code_selection),
        goods(kGoodsItem.box31_description, text, 7, 40, 0x20, none),
        goods(kGoodsItem.box31_line8, text, 1, 30, 0x20, none),
        header(kHeader.box31_container, digits, 1, 8, 0x20, none),
        goods(kGoodsItem.box31_packages, digits, 1, 6, 0x20, none),
        goods(kGoodsItem.box31_quantity, digits, 1, 10, 0x20, none),
        goods(kGoodsItem.box31_quantity_unit, text, 1, 7, 0x20, none),
        goods(kGoodsItem.ecu_quantity, digits, 1, 10, 0x20, none),
        goods(kGoodsItem.ecu_unit_name, text, 1, 7, 0x20, none),
        header(kHeader.box41_weight_unit, digits, 1, 3, 0x20,
               dictionary(kUnits, C::box41_weight_unit)),
        goods(kGoodsItem.box41_unit_code, digits, 1, 3, 0x20,
              dictionary(kUnits, C::box41_additional_unit)),
        goods(kGoodsItem.box34_country_code, digits, 1, 3, 0xB0,
              dictionary("dat\\earth.dat", C::box34_country)),
        goods(kGoodsItem.box35_gross_weight, digits, 1, 10, 0x20, none),
        goods(kGoodsItem.box36_preference, digits, 1, 2, 0x20,
              dictionary("dat\\free.dat", C::box36_preference)),
        goods(kGoodsItem.box36_vat_preference, digits, 1, 2, 0x20,
              dictionary("dat\\ndsfree.dat", C::box36_vat_preference)),
        header(kProcedure.line(1), digits, 1, 2, 0x20, dictionary(kProcedures, C::box37_part1)),
        header(kProcedure.line(2), digits, 1, 2, 0x20, dictionary(kProcedures, C::box37_part2)),
        header(kProcedure.line(3), digits, 1, 2, 0x20,
               dictionary("dat\\osreg.dat", C::box37_part3)),
        goods(kGoodsItem.box38_net_weight, digits, 1, 10, 0x20, none),
        goods(kGoodsItem.box39_quota, digits, 1, 7, 0x20, none),
        goods(kGoodsItem.box40_previous_document, text, 1, 18, 0x20, none),
    },
    box44_fields(), box47_fields(),
    std::array{
        header(kHeader.ecu_rate, digits, 1, 8, 0x20, none),
        header(kHeader.national_currency_letters, text, 1, 3, 0x7E, none),
        goods(kGoodsItem.box42_invoice_value, digits, 1, 12, 0x7E, none),
        header(kHeader.box22_currency_letters, text, 1, 3, 0x7E, none),
        goods(kGoodsItem.transport_insurance_share, digits, 1, 12, 0x7E, none),
        header(kHeader.national_currency_letters, text, 1, 3, 0x7E, none),
        goods(kGoodsItem.box42_invoice_value_national, digits, 1, 12, 0x7E, none),
        header(kHeader.national_currency_letters, text, 1, 3, 0x7E, none),
        goods(kGoodsItem.box43_valuation_method, text, 1, 2, 0x20, none),
        goods(kGoodsItem.box45_customs_value, digits, 1, 12, 0x7E, none),
        goods(kGoodsItem.box46_statistical_value, digits, 1, 12, 0x7E, none),
        goods(kItemNumberShown, digits, 1, 2, 0x7E, none),
        goods(kGoodsItem.okpo_rni_code, digits, 1, 8, 0xB0, none),
    });
// Checks the sum 21 + 32 + 21 + 13, so a lost entry in one of the written pieces stops the build.
// It says nothing about order.
static_assert(std::size(kFields) == 87);
// Covers the generated entries of boxes 44 and 47 as well, since it runs on the joined table.
static_assert(fields_inside_records(kFields));

}  // namespace gtd::formats::form_screen2
