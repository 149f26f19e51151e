/*
 * Maps the parts of one goods item to byte positions, so that other code can name a field instead
 * of writing offsets by hand. A layout struct holds one descriptor per field with its offset,
 * length, box number, encoding and, for repeated boxes, the number of lines. The constant
 * kGoodsItem is the shared instance, and its all method hands the descriptors to a compile-time
 * check of the whole layout. Boxes 44 and 47 are stored as blocks, and two functions cut out line
 * k and then its parts. No record data is kept here, only descriptions of where it lies.
 */
#pragma once
// Layout of the goods item record (1098 bytes): boxes 31 to 47 of one goods item and the
// rates code selection puts beside them.
#include <array>

#include "formats/declaration_record.hpp"

namespace gtd::formats {

// The members stand in storage order, and each starts where the one before it ends: 0 + 12 gives
// 12, 12 + 12 gives 24. Changing a length therefore moves what follows and changes the format of
// stored records.
struct GoodsItemLayout {
    using E = Encoding;
    using F = GoodsField;

    // With its three dots the code fills the field exactly: 2 + 1 + 2 + 1 + 2 + 1 + 3 = 12.
    F box33_code{0, 12, "33", E::digits};  // 2 digits, dot, 2, dot, 2, dot, 3
    // the code as last loaded or chosen, to notice a changed code
    F box33_code_loaded{12, 12, "", E::digits};
    // Seven lines of 40 characters, 280 bytes. The eighth line is a separate field because it is
    // only 30 long.
    F box31_description{24, 280, "31", E::text, 7};
    F box31_line8{304, 30, "31", E::text};
    F box31_packages{334, 6, "31", E::digits};    // "Мест"
    F box31_quantity{340, 10, "31", E::decimal};  // "Кол."
    F box31_quantity_unit{350, 7, "31", E::text};
    F box41_unit_code{357, 3, "41", E::digits};
    F box34_country_code{360, 3, "34", E::digits};
    F box34_country_name{363, 16, "34", E::text};
    F box34_country_field4{379, 3, "34", E::text};
    F box34_country_field6{382, 2, "34", E::text};
    F box35_gross_weight{384, 10, "35", E::decimal};  // kilograms
    F box36_preference{394, 2, "36", E::digits};
    F box36_vat_preference{396, 2, "36", E::digits};
    F box38_net_weight{398, 10, "38", E::decimal};  // kilograms
    F box39_quota{408, 7, "39", E::text};
    F box40_previous_document{415, 18, "40", E::text};
    // Eight lines of 44 bytes, 352 in all. Take a line apart with box44_line rather than by hand.
    F box44_documents{433, 352, "44", E::text_and_date, 8};
    F box42_invoice_value{785, 12, "42", E::amount};  // contract currency
    // Screen 2 shows this amount beside the national currency letters, but box42_invoice_value
    // beside the contract currency letters, so the two cannot be added as they stand.
    F transport_insurance_share{797, 12, "42", E::amount};
    F box42_invoice_value_national{809, 12, "42", E::amount};
    F box47_lines{821, 126, "47", E::payment_line, 3};  // duty, excise, VAT
    F box43_valuation_method{947, 2, "43", E::digits};
    F box45_customs_value{949, 12, "45", E::amount};
    F box46_statistical_value{961, 12, "46", E::amount};
    F box32_item_number{973, 3, "32", E::digits};  // right-aligned
    F duty_preferential_percent{976, 7, "", E::decimal};
    F duty_full_percent{983, 7, "", E::decimal};
    F duty_preferential_ecu{990, 7, "", E::decimal};
    F duty_full_ecu{997, 7, "", E::decimal};
    F duty_ecu_unit{1004, 3, "", E::digits};
    F excise_percent{1007, 7, "", E::decimal};
    F excise_ecu{1014, 7, "", E::decimal};
    F excise_ecu_unit{1021, 3, "", E::digits};
    // bit 0 per-unit rate present, bit 1 origin country answers yes, bit 2 VAT preference yes
    F item_flags{1024, 1, "", E::binary};
    F unit_flags{1025, 1, "", E::binary};        // bit 0 a per-unit rate is per kilogram
    F ecu_quantity{1026, 10, "31", E::decimal};  // "Кол-во для Э К Ю"
    F ecu_unit_name{1036, 7, "31", E::text};
    F ecu_rate_unit{1043, 3, "", E::digits};
    F fee_share_kind{1046, 3, "", E::text};  // "10p" or blanks
    F fee_share{1049, 12, "", E::amount};
    F fee_share_letters{1061, 3, "", E::text};
    F container_word{1064, 9, "19", E::text};  // "Контейнер" when box 19 is "1"
    F packages_word{1073, 5, "31", E::text};   // "Мест " when packages are filled
    F okpo_rni_words{1078, 8, "", E::text};    // "ОКПО РНИ" when the code is filled
    F okpo_rni_code{1086, 8, "", E::digits};
    F crc{1094, 4, "", E::crc};

    // C++ cannot walk the members of a struct by itself, so they are listed again here, in storage
    // order. A new field has to be added in both places, otherwise the layout check does not see
    // it.
    constexpr auto all() const {
        return std::array{box33_code,
                          box33_code_loaded,
                          box31_description,
                          box31_line8,
                          box31_packages,
                          box31_quantity,
                          box31_quantity_unit,
                          box41_unit_code,
                          box34_country_code,
                          box34_country_name,
                          box34_country_field4,
                          box34_country_field6,
                          box35_gross_weight,
                          box36_preference,
                          box36_vat_preference,
                          box38_net_weight,
                          box39_quota,
                          box40_previous_document,
                          box44_documents,
                          box42_invoice_value,
                          transport_insurance_share,
                          box42_invoice_value_national,
                          box47_lines,
                          box43_valuation_method,
                          box45_customs_value,
                          box46_statistical_value,
                          box32_item_number,
                          duty_preferential_percent,
                          duty_full_percent,
                          duty_preferential_ecu,
                          duty_full_ecu,
                          duty_ecu_unit,
                          excise_percent,
                          excise_ecu,
                          excise_ecu_unit,
                          item_flags,
                          unit_flags,
                          ecu_quantity,
                          ecu_unit_name,
                          ecu_rate_unit,
                          fee_share_kind,
                          fee_share,
                          fee_share_letters,
                          container_word,
                          packages_word,
                          okpo_rni_words,
                          okpo_rni_code,
                          crc};
    }
};

// Being inline, this is one object for all source files that include the header.
inline constexpr GoodsItemLayout kGoodsItem{};
static_assert(fields_tile(kGoodsItem.all()), "goods item fields must cover 1098 bytes");
// Ties the checksum to the last 4 bytes, 1098 - 4 = 1094, so nothing can be appended after it
// unnoticed.
static_assert(kGoodsItem.crc.offset == kGoodsItemSize - 4);

// Box 47, line k of 3 (1 duty, 2 excise, 3 VAT), 42 characters each.
struct GoodsPaymentLine {
    // Two bytes longer than the header's payment line: the kind has 3 characters instead of 2, and
    // there is a mark.
    GoodsField kind, mark, base, rate, sum, letters, method;
};
// Lines count from 1, and k must be 1 to 3. For excise, k = 2, the line starts at 821 + 42 = 863
// and its sum at 863 + 25 = 888.
constexpr GoodsPaymentLine box47_line(int k) {
    using E = Encoding;
    auto line = kGoodsItem.box47_lines.line(k);
    // The values fill the struct by position and have one type, so two swapped parts would still
    // compile and mislabel the data.
    return {line.part(0, 3, E::digits),   line.part(3, 1, E::text),     line.part(4, 12, E::amount),
            line.part(16, 9, E::decimal), line.part(25, 12, E::amount), line.part(37, 3, E::text),
            line.part(40, 2, E::text)};
}
static_assert(box47_line(1).method.offset == 861);
static_assert(box47_line(3).method.end() == kGoodsItem.box47_lines.end());

// Box 44, line k of 8: a 3-character prefix, the document text and its date.
struct DocumentLine {
    // The prefix has no row in the screen 2 table, which edits only the text and the date.
    GoodsField prefix, text, date;
};
// The parts fill the line, 3 + 33 + 8 = 44. For k = 2 the line starts at 477, the text at 480 and
// the date at 513.
constexpr DocumentLine box44_line(int k) {
    using E = Encoding;
    auto line = kGoodsItem.box44_documents.line(k);
    return {line.part(0, 3, E::text), line.part(3, 33, E::text), line.part(36, 8, E::date)};
}
static_assert(box44_line(1).date.offset == 469);
static_assert(box44_line(8).date.end() == kGoodsItem.box44_documents.end());

}  // namespace gtd::formats
