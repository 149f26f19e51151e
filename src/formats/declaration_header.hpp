/*
 * Maps the data shared by a whole declaration to byte positions in its header record. The layout
 * struct describes each field by offset, length, box number, encoding and, where a box repeats,
 * the number of lines. The constant kHeader is the instance used by the form tables, and its all
 * method feeds a compile-time check that the fields cover the record. Payment lines, boxes B and C
 * and the registration number are stored as blocks, and small constexpr functions split them into
 * named parts. The assertions beside those functions pin the results to known offsets, so a slip
 * in the arithmetic stops the build.
 */
#pragma once
// Layout of the declaration header record (2216 bytes): every box that is not per goods item.
// The offsets are part of the stored format, shared by every program that reads declarations.
#include <array>

#include "formats/declaration_record.hpp"

namespace gtd::formats {

// Box numbers do not follow one another in storage: box 12 lies after box 30, and box A near the
// end. Look fields up by name, and do not sort the members by box. An offset is always the
// previous offset plus the previous length.
struct HeaderLayout {
    using E = Encoding;
    using F = HeaderField;

    // class of the declaration type (payment table), below 6 and 6 or above differ in
    // dictionaries and duties; 2, 8 and 11 have payment rules of their own
    F type_class{0, 1, "", E::binary};
    // number NNN of the type description file dat\NNN.dat that describes this layout
    F layout_number{1, 1, "", E::binary};
    // The three parts of box 1 take 3 + 1 + 3 bytes, 2 to 8, and screen 1 edits them as three
    // separate cells.
    F box1_part1{2, 3, "1", E::text};  // direction letters
    F box1_part2{5, 1, "1", E::digits};
    F box1_part3{6, 3, "1", E::text};  // regime
    F box3_sheets{9, 2, "3", E::digits};
    F box2_code{11, 8, "2", E::digits};
    // Four lines of 33 characters, stored one after another without line breaks. Box 8's name has
    // the same shape.
    F box2_name{19, 132, "2", E::text, 4};
    F box2_registration{151, 24, "2", E::text_and_digits};
    F box8_code{175, 8, "8", E::digits};
    F box8_name{183, 132, "8", E::text, 4};
    F box8_registration{315, 24, "8", E::text_and_digits};
    // Has the same length and encoding as the registration fields of boxes 2 and 8, but it is a
    // separate place in the record. The registration rows of screen 1 work on this field, not on
    // those two.
    F registration_edit{339, 24, "2/8", E::text_and_digits};  // "Рег N" being edited
    F box4_specifications{363, 3, "4", E::digits};
    // Reserved fields are named after their offset and keep the map free of gaps. Removing this
    // one would leave byte 366 uncovered and fail the layout check, although no row of the form
    // uses it.
    F reserved_366{366, 1, "", E::reserved};
    F box7_code{367, 5, "7", E::digits};  // customs office
    F box7_slash{372, 1, "7", E::text};
    F box7_year_digit{373, 1, "7", E::digits};
    // Aligned the other way from the item number in the goods item record: for 7 the digit is the
    // first byte here but the last byte there. Comparing the two fields byte by byte would
    // therefore fail. Screen 1 edits only the first 2 of the 3 bytes.
    F box5_items{374, 3, "5", E::digits};  // 1-99, left-aligned
    F box6_packages{377, 6, "6", E::digits};
    F box9_code{383, 8, "9", E::digits};
    F box9_name{391, 70, "9", E::text, 2};
    F box9_account_letter{461, 1, "9", E::text};  // in front of "/с"
    F box9_account{462, 20, "9", E::digits};
    F box9_bank_code{482, 9, "9", E::digits};
    F box9_partner_field12{491, 4, "9", E::text};
    F box10_country{495, 3, "10", E::digits};
    F box11_country_code{498, 3, "11", E::digits};
    F box11_country_name{501, 16, "11", E::text};
    F box14_code{517, 8, "14", E::digits};
    F box14_name{525, 60, "14", E::text, 2};
    F box14_account{585, 17, "14", E::digits};
    F box14_date{602, 8, "14", E::date};
    F box14_licence_letter{610, 1, "14", E::text};
    F box14_licence_number{611, 4, "14", E::digits};
    F box14_last_code{615, 8, "14", E::digits};
    F box15_country_code{623, 3, "15", E::digits};
    F box15_country_name{626, 16, "15", E::text};
    F box16_country_code{642, 3, "16", E::digits};
    F box16_country_name{645, 16, "16", E::text};
    F reserved_661{661, 3, "", E::reserved};
    F box17_country_code{664, 3, "17", E::digits};
    F box17_country_name{667, 16, "17", E::text};
    F reserved_683{683, 3, "", E::reserved};
    F box18_transport{686, 25, "18", E::text};
    F box18_country{711, 3, "18", E::digits};
    F box21_transport{714, 25, "21", E::text};
    F box21_country{739, 3, "21", E::digits};
    F box19_container{742, 1, "19", E::digits};  // "0" or "1"
    F box20_terms_code{743, 2, "20", E::digits};
    F box20_terms_letters{745, 3, "20", E::text};
    F box20_place{748, 12, "20", E::text};
    // Stored as one 8-character date. Screen 1 splits it into day, month and year cells.
    F box20_date{760, 8, "20", E::date};
    F box20_payment_form{768, 2, "20", E::digits};
    F box22_currency_code{770, 3, "22", E::digits};
    // The same kind of letters is stored again at 792 for another place on screen 1. They are
    // separate bytes, so writing one does not change the other.
    F box22_currency_letters{773, 3, "22", E::text};
    F box23_contract_rate{776, 8, "23", E::decimal};
    F box23_dollar_rate{784, 8, "23", E::decimal};
    F box22_currency_letters_shown{792, 3, "22", E::text};
    F box22_contract_value{795, 12, "22", E::amount};
    // Stored once but shown at three places on screen 2, so a single change alters all three.
    F national_currency_letters{807, 3, "", E::text};
    // additional costs in national currency, as the payment calculation writes them (the
    // form's "contract value in national currency" place)
    F additional_costs_national{810, 12, "22", E::amount};
    F box22_invoice_total{822, 12, "22", E::amount};
    // the CIF/DAF adjustment in national currency, as the payment calculation writes it (the
    // form's "total invoice value in US dollars" place)
    F adjustment_national{834, 12, "", E::amount};
    // The layout calls these characters digits, while the row on screen 1 accepts text. Box 22's
    // own currency code is digits in both places.
    F costs_currency_code{846, 3, "22", E::digits};  // "Доп. расходы в"
    F costs_rate{849, 8, "22", E::decimal};
    F costs_currency_letters{857, 3, "22", E::text};
    F transport_insurance{860, 12, "22", E::amount};
    // The amount as typed on screen 1. Its value in national currency has a separate field,
    // adjustment_national, so the calculation need not overwrite what was typed.
    F cif_daf_adjustment{872, 12, "46", E::amount};
    F adjustment_letters{884, 3, "46", E::text};
    F box24_transaction{887, 2, "24", E::digits};
    F reserved_889{889, 1, "", E::reserved};
    F box25_border_transport{890, 2, "25", E::digits};
    F box26_inland_transport{892, 2, "26", E::digits};
    F box27_loading_place{894, 13, "27", E::text};
    F box28_bank_details{907, 90, "28", E::text, 3};
    F box29_office_code{997, 5, "29", E::digits};
    F box29_office_name{1002, 20, "29", E::text};
    F reserved_1022{1022, 4, "", E::reserved};
    // Declared as 3 lines so that line(1) to line(3) return the 2-digit parts. Screen 2 edits
    // them, although they are stored once per declaration.
    F box37_procedure{1026, 6, "37", E::digits, 3};  // three 2-digit parts
    F box30_inspection_place{1032, 19, "30", E::text};
    F box12_customs_value{1051, 12, "12", E::amount};
    F reserved_1063{1063, 7, "", E::reserved};
    F box13{1070, 12, "13", E::text};
    // The second payment line is not next to this one but at 2157, so it cannot be reached by
    // stepping 40 bytes on.
    F box47a_line1{1082, 40, "47а", E::payment_line};
    // Four lines of 110 bytes, each holding what the form shows on two rows.
    F box_b{1122, 440, "B", E::box_b_line, 4};
    F box48_deferment{1562, 10, "48", E::text};
    F reserved_1572{1572, 9, "", E::reserved};
    F box49_warehouse{1581, 17, "49", E::text};
    F box50_principal{1598, 62, "50", E::text, 2};
    F box53_destination_office{1660, 24, "53", E::text};
    // Four lines of 25 bytes, the last 8 of each being a date.
    F box_c{1684, 100, "C", E::box_c_line, 4};
    F box_d{1784, 72, "D", E::text, 4};
    F box51_transit_office{1856, 8, "51", E::text};
    F box52_guarantee{1864, 17, "52", E::text};
    F reserved_1881{1881, 17, "", E::reserved};
    F box54_place{1898, 18, "54", E::text};
    // Three lines of 27 characters, 81 bytes, the shape screen 3 uses for it.
    F box54_representative{1916, 81, "54", E::text, 3};
    // Number, slash and sheet must stay next to each other, because screen 3 shows them as one
    // text of 5 + 1 + 5 = 11 characters.
    F declaration_number{1997, 5, "", E::digits};  // "Декларация N"
    F declaration_number_slash{2002, 1, "", E::text};
    F declaration_sheet{2003, 5, "", E::digits};  // 1 as five digits
    F box54_date{2008, 8, "54", E::date};
    F box_a{2016, 75, "A", E::text, 3};
    F box47a_base_fee{2091, 7, "47а", E::decimal};      // payment kind record field 5
    F box47a_percent_rate{2098, 7, "47а", E::decimal};  // field 4
    F box47a_sheet_fee{2105, 7, "47а", E::decimal};     // field 6
    // Goods items hold their weights in kilograms, so a total needs a factor of 1000: an item of
    // 12.5 kg counts as 12500 here. The field is 10 characters long, which limits the total to ten
    // digits.
    F gross_weight_total{2112, 10, "", E::digits};      // grams
    F net_weight_total{2122, 10, "", E::digits};        // grams
    // Three screens at 2 bytes each make the 6 bytes. The numbers are binary, so they cannot be
    // read as text like most of the record.
    F last_field_numbers{2132, 6, "", E::binary};       // one 16-bit number per screen
    F ecu_rate{2138, 8, "", E::decimal};                // "Курс ЭКЮ"
    F box41_weight_unit{2146, 3, "41", E::digits};
    F box31_container{2149, 8, "31", E::text};
    // Split by the same function as the first line, so its length has to stay 40 as well. The
    // explanation that follows it is a field of its own and not one of the parts.
    F box47a_line2{2157, 40, "47а", E::payment_line};
    F box47a_line2_explanation{2197, 15, "47а", E::text};
    F crc{2212, 4, "", E::crc};

    // Repeats the members in storage order for the layout check. A field added to the struct must
    // also be added here at the same position. The reserved fields are included, since the bytes
    // they hold have to be covered too.
    constexpr auto all() const {
        // The array type is deduced from its elements, which works because the members share the
        // single type HeaderField.
        return std::array{type_class,
                          layout_number,
                          box1_part1,
                          box1_part2,
                          box1_part3,
                          box3_sheets,
                          box2_code,
                          box2_name,
                          box2_registration,
                          box8_code,
                          box8_name,
                          box8_registration,
                          registration_edit,
                          box4_specifications,
                          reserved_366,
                          box7_code,
                          box7_slash,
                          box7_year_digit,
                          box5_items,
                          box6_packages,
                          box9_code,
                          box9_name,
                          box9_account_letter,
                          box9_account,
                          box9_bank_code,
                          box9_partner_field12,
                          box10_country,
                          box11_country_code,
                          box11_country_name,
                          box14_code,
                          box14_name,
                          box14_account,
                          box14_date,
                          box14_licence_letter,
                          box14_licence_number,
                          box14_last_code,
                          box15_country_code,
                          box15_country_name,
                          box16_country_code,
                          box16_country_name,
                          reserved_661,
                          box17_country_code,
                          box17_country_name,
                          reserved_683,
                          box18_transport,
                          box18_country,
                          box21_transport,
                          box21_country,
                          box19_container,
                          box20_terms_code,
                          box20_terms_letters,
                          box20_place,
                          box20_date,
                          box20_payment_form,
                          box22_currency_code,
                          box22_currency_letters,
                          box23_contract_rate,
                          box23_dollar_rate,
                          box22_currency_letters_shown,
                          box22_contract_value,
                          national_currency_letters,
                          additional_costs_national,
                          box22_invoice_total,
                          adjustment_national,
                          costs_currency_code,
                          costs_rate,
                          costs_currency_letters,
                          transport_insurance,
                          cif_daf_adjustment,
                          adjustment_letters,
                          box24_transaction,
                          reserved_889,
                          box25_border_transport,
                          box26_inland_transport,
                          box27_loading_place,
                          box28_bank_details,
                          box29_office_code,
                          box29_office_name,
                          reserved_1022,
                          box37_procedure,
                          box30_inspection_place,
                          box12_customs_value,
                          reserved_1063,
                          box13,
                          box47a_line1,
                          box_b,
                          box48_deferment,
                          reserved_1572,
                          box49_warehouse,
                          box50_principal,
                          box53_destination_office,
                          box_c,
                          box_d,
                          box51_transit_office,
                          box52_guarantee,
                          reserved_1881,
                          box54_place,
                          box54_representative,
                          declaration_number,
                          declaration_number_slash,
                          declaration_sheet,
                          box54_date,
                          box_a,
                          box47a_base_fee,
                          box47a_percent_rate,
                          box47a_sheet_fee,
                          gross_weight_total,
                          net_weight_total,
                          last_field_numbers,
                          ecu_rate,
                          box41_weight_unit,
                          box31_container,
                          box47a_line2,
                          box47a_line2_explanation,
                          crc};
    }
};

// One constant for the whole program. It is known to the compiler, which lets the form tables and
// the assertions below use it in constant expressions.
inline constexpr HeaderLayout kHeader{};
// Catches an offset that was not moved along with its neighbours, for instance when one length is
// changed and the later fields stay where they were.
static_assert(fields_tile(kHeader.all()), "header fields must cover 2216 bytes without gaps");
// Both ends of the checksum are fixed: it begins at 2212 and ends with the record at 2216.
static_assert(kHeader.crc.end() == kHeaderSize && kHeader.crc.offset == kHeaderSize - 4);

// Box 47а payment lines (header offsets 1082 and 2157).
struct HeaderPaymentLine {
    // Has no mark, unlike a goods item's payment line, and a kind of 2 characters rather than 3,
    // so the two structs are not interchangeable.
    HeaderField kind, base, rate, sum, letters, method;
};
// Takes the line as an argument instead of a number because the two lines are not adjacent. The
// parts add up to 2 + 12 + 9 + 12 + 3 + 2 = 40, and any field passed in should be that long.
constexpr HeaderPaymentLine payment_line_parts(HeaderField line) {
    using E = Encoding;
    // Filled by position with values of one type: exchanging the base and the sum would compile
    // without complaint, which is why some offsets are asserted below.
    return {line.part(0, 2, E::digits),   line.part(2, 12, E::amount), line.part(14, 9, E::decimal),
            line.part(23, 12, E::amount), line.part(35, 3, E::text),   line.part(38, 2, E::text)};
}
static_assert(payment_line_parts(kHeader.box47a_line1).method.end() == kHeader.box47a_line1.end());
// 1082 + 23 = 1105, past the kind, the base and the rate.
static_assert(payment_line_parts(kHeader.box47a_line1).sum.offset == 1105);
// 2157 + 35 = 2192, which shows that the same relative split holds for the second line.
static_assert(payment_line_parts(kHeader.box47a_line2).letters.offset == 2192);

// Box B, line k of 4 (110 characters each).
struct BoxBLine {
    // The first six parts are shown on one row of screen 3, and second_line on the row below it.
    HeaderField kind, mark, separator, amount, letters, account, second_line;
};
// k counts from 1 to 4. For k = 2 the line starts at 1122 + 110 = 1232 and its amount at 1237.
constexpr BoxBLine box_b_line(int k) {
    using E = Encoding;
    auto line = kHeader.box_b.line(k);
    // The parts up to the account fill the first 55 bytes, 3 + 1 + 1 + 12 + 3 + 35, and
    // second_line fills the other 55.
    return {line.part(0, 3, E::digits),  line.part(3, 1, E::text),  line.part(4, 1, E::text),
            line.part(5, 12, E::amount), line.part(17, 3, E::text), line.part(20, 35, E::text),
            line.part(55, 55, E::text)};
}
static_assert(box_b_line(1).second_line.end() == box_b_line(2).kind.offset);
static_assert(box_b_line(4).second_line.end() == kHeader.box_b.end());

// Box C, line k of 4 (25 characters each).
struct BoxCLine {
    // Same opening as a box B line, but the 12 characters after the separator are a text number
    // here and an amount there.
    HeaderField kind, mark, separator, number, date;
};
// k counts from 1 to 4. For k = 3 the line starts at 1684 + 50 = 1734 and its date at 1734 + 17 =
// 1751.
constexpr BoxCLine box_c_line(int k) {
    using E = Encoding;
    auto line = kHeader.box_c.line(k);
    return {line.part(0, 3, E::digits), line.part(3, 1, E::text), line.part(4, 1, E::text),
            line.part(5, 12, E::text), line.part(17, 8, E::date)};
}
static_assert(box_c_line(4).date.end() == kHeader.box_c.end());

// The registration number being edited: 2 digits, "-", 4, "/", 8, then a date.
struct RegistrationParts {
    // The dash and the slash are parts too, so code that builds the number has to write them as
    // well as the digits.
    HeaderField office, dash, year, slash, number, date;
};
// Positions are relative to the field passed in, which must have the 24 bytes that the parts need:
// 2 + 1 + 4 + 1 + 8 + 8.
constexpr RegistrationParts registration_parts(HeaderField f) {
    using E = Encoding;
    return {f.part(0, 2, E::digits), f.part(2, 1, E::text),   f.part(3, 4, E::digits),
            f.part(7, 1, E::text),   f.part(8, 8, E::digits), f.part(16, 8, E::date)};
}
// 339 + 16 = 355, past the 16 characters of the number proper.
static_assert(registration_parts(kHeader.registration_edit).date.offset == 355);
// The date ends at 363, where box 4 begins, so the split uses up the whole field.
static_assert(registration_parts(kHeader.registration_edit).date.end() ==
              kHeader.registration_edit.end());

}  // namespace gtd::formats
