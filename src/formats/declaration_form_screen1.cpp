// Screen 1: boxes 1 to 30 and the box 22/23 details, in list order.
#include "formats/declaration_form_rows.hpp"

namespace gtd::formats {

namespace {

using namespace rows;
using formats::kHeader;
using L = LeaveAction;
using C = CopyList;

// Splits the one registration field of the header into office, year, number and date, so that each
// part becomes a row of its own. The parts are views by offset into the same record bytes, not
// copies: an edit through any of these rows changes registration_edit itself.
constexpr auto kRegistration = formats::registration_parts(kHeader.registration_edit);
// date_parts takes two digits each at offsets 0, 3 and 6 of the date, so the characters at offsets
// 2 and 5 belong to no row and cannot be overwritten by typing. The rows leave the same gaps on
// the screen: day, month and year stand at columns 27, 30 and 33, each two wide.
constexpr auto kRegistrationDate = date_parts(kRegistration.date);
// The delivery date is split in the same way and stands at columns 32, 35 and 38. Its parts have
// three different leave actions, whereas the registration parts all share one.
constexpr auto kDeliveryDate = date_parts(kHeader.box20_date);
// Dictionaries used by more than one row: countries serve boxes 11, 15, 16, 17, 18 and 21,
// currencies box 22 and the costs, offices boxes 7 and 29, transport boxes 25 and 26. Changing a
// path here moves all of its rows together. What keeps rows with the same dictionary apart is the
// copy list, which decides the record fields a chosen entry fills.
constexpr std::string_view kCountries = "dat\\earth.dat", kCurrencies = "dat\\currenc.dat",
                           kOffices = "dat\\duane.dat", kTransport = "dat\\trans.dat";

// The order of the rows is data: dat\graf.dat lists its marks in this order, so a row inserted or
// moved here shifts the marks of those behind it. Each row gives the field, digits or text, lines,
// width, screen column and row, and built-in mark. Lines times width must equal the field's size,
// as with box 2's name, 4 x 33 = 132 characters. Box 5 uses only the first two characters of its
// field, enough for 99 items. With the built-in marks alone only the box 7 code is editable, being
// the one row with 0xB0.
constexpr FieldDescriptor kFields[] = {
    header(kHeader.box1_part1, text, 1, 3, {47, 1}, 0x7E, none, ""),
    header(kHeader.box1_part2, digits, 1, 1, {51, 1}, 0x7E, none, ""),
    header(kHeader.box1_part3, text, 1, 3, {53, 1}, 0x7E, none, ""),
    header(kHeader.box_a, text, 3, 25, {53, 3}, 0x20, none, "grafa_a"),
    header(kHeader.box7_code, digits, 1, 5, {74, 1}, 0xB0, dictionary(kOffices, C::box7_office),
           "grafa_7"),
    header(kHeader.box2_code, digits, 1, 8, {27, 1}, 0x20, partners(C::box2_partner), "grafa_2",
           L::okpo_check),
    header(kHeader.box2_name, text, 4, 33, {2, 2}, 0x20, partners(C::box2_partner), "grafa_2"),
    header(kRegistration.office, text, 1, 2, {8, 6}, 0x20, none, "help_fr", L::registration_number),
    header(kRegistration.year, text, 1, 4, {11, 6}, 0x20, none, "help_fr", L::registration_number),
    header(kRegistration.number, text, 1, 8, {16, 6}, 0x20, none, "help_fr",
           L::registration_number),
    header(kRegistrationDate.day, digits, 1, 2, {27, 6}, 0x20, none, "help_fr",
           L::registration_number),
    header(kRegistrationDate.month, digits, 1, 2, {30, 6}, 0x20, none, "help_fr",
           L::registration_number),
    header(kRegistrationDate.year, digits, 1, 2, {33, 6}, 0x20, none, "help_fr",
           L::registration_number),
    header(kHeader.box8_code, digits, 1, 8, {27, 7}, 0x20, partners(C::box8_partner), "grafa_8",
           L::okpo_check),
    header(kHeader.box8_name, text, 4, 33, {2, 8}, 0x20, partners(C::box8_partner), "grafa_8"),
    header(kHeader.box3_sheets, digits, 1, 2, {47, 3}, 0x7E, none, ""),
    header(kHeader.box4_specifications, digits, 1, 3, {47, 5}, 0x20, none, "grafa_4",
           L::box4_specifications),
    header(kHeader.box5_items.part(0, 2, formats::Encoding::digits), digits, 1, 2, {39, 8}, 0x20,
           none, "grafa_5", L::goods_item_count),
    header(kHeader.box6_packages, digits, 1, 6, {37, 11}, 0x20, none, "grafa_6", L::recalculation),
    header(kHeader.box9_code, digits, 1, 8, {71, 7}, 0x20, none, "grafa_9", L::okpo_check),
    header(kHeader.box9_name, text, 2, 35, {44, 8}, 0x20, none, "grafa_9"),
    header(kHeader.box9_account_letter, text, 1, 1, {44, 10}, 0x20, none, "grafa_9"),
    header(kHeader.box9_account, text, 1, 20, {47, 10}, 0x20, none, "grafa_9"),
    header(kHeader.box9_bank_code, digits, 1, 9, {70, 10}, 0x20, none, "grafa_9"),
    header(kHeader.box10_country, digits, 1, 3, {59, 12}, 0x20, none, ""),
    header(kHeader.box11_country_code, digits, 1, 3, {59, 13}, 0x20,
           dictionary(kCountries, C::box11_country), "grafa_11"),
    header(kHeader.box12_customs_value, digits, 1, 12, {67, 12}, 0x7E, none, "", L::recalculation),
    header(kHeader.box13, text, 1, 12, {67, 13}, 0x20, none, ""),
    header(kHeader.box15_country_code, digits, 1, 3, {58, 15}, 0x20,
           dictionary(kCountries, C::box15_country), "grafa_15"),
    header(kHeader.box15_country_name, text, 1, 16, {62, 15}, 0x20, none, ""),
    header(kHeader.box16_country_code, digits, 1, 3, {58, 16}, 0x20,
           dictionary(kCountries, C::box16_country), ""),
    header(kHeader.box16_country_name, text, 1, 16, {62, 16}, 0x7E, none, ""),
    header(kHeader.box17_country_code, digits, 1, 3, {58, 17}, 0x20,
           dictionary(kCountries, C::box17_country), "grafa_17"),
    header(kHeader.box17_country_name, text, 1, 16, {62, 17}, 0x7E, none, ""),
    header(kHeader.box18_transport, text, 1, 25, {14, 13}, 0x20, none, "grafa_18",
           L::box18_transport),
    header(kHeader.box18_country, digits, 1, 3, {40, 13}, 0x20,
           dictionary(kCountries, C::box18_country), "grafa_18", L::box18_country),
    header(kHeader.box21_transport, text, 1, 25, {14, 14}, 0x20, none, "grafa_21"),
    header(kHeader.box21_country, digits, 1, 3, {40, 14}, 0x20,
           dictionary(kCountries, C::box21_country), "grafa_21"),
    header(kHeader.box19_container, digits, 1, 1, {5, 15}, 0x20, none, "grafa_19",
           L::container_flag),
    header(kHeader.box20_terms_code, digits, 1, 2, {12, 15}, 0x20,
           dictionary("dat\\cond.dat", C::box20_terms), "grafa_20"),
    header(kHeader.box20_terms_letters, text, 1, 3, {15, 15}, 0x7E, none, ""),
    header(kHeader.box20_place, text, 1, 12, {19, 15}, 0x20, none, "grafa_20"),
    header(kDeliveryDate.day, digits, 1, 2, {32, 15}, 0x20, none, "grafa_20", L::date_day),
    header(kDeliveryDate.month, digits, 1, 2, {35, 15}, 0x20, none, "grafa_20", L::date_month),
    header(kDeliveryDate.year, digits, 1, 2, {38, 15}, 0x20, none, "grafa_20", L::date_year),
    header(kHeader.box20_payment_form, digits, 1, 2, {41, 15}, 0x20,
           dictionary("dat\\rform.dat", C::box20_payment_form), "grafa_20"),
    header(kHeader.box22_currency_code, digits, 1, 3, {4, 17}, 0x20,
           dictionary(kCurrencies, C::box22_currency), "grafa_22", L::contract_currency),
    header(kHeader.box22_currency_letters, text, 1, 3, {16, 17}, 0x7E, none, ""),
    header(kHeader.box23_contract_rate, digits, 1, 8, {20, 17}, 0x20, none, "grafa_23",
           L::contract_rate),
    header(kHeader.box23_dollar_rate, digits, 1, 8, {34, 17}, 0x7E, none, "", L::dollar_rate),
    header(kHeader.box22_currency_letters_shown, text, 1, 3, {24, 18}, 0x7E, none, ""),
    header(kHeader.box22_contract_value, digits, 1, 12, {29, 18}, 0x20, none, "grafa_22",
           L::recalculation),
    header(kHeader.costs_currency_code, text, 1, 3, {18, 19}, 0x20,
           dictionary(kCurrencies, C::costs_currency), "grafa_22_1", L::costs_currency),
    header(kHeader.costs_rate, digits, 1, 8, {29, 19}, 0x20, none, "grafa_22_1", L::costs_rate),
    header(kHeader.costs_currency_letters, text, 1, 3, {23, 20}, 0x20, none, ""),
    header(kHeader.transport_insurance, digits, 1, 12, {29, 20}, 0x20, none, "grafa_22_1",
           L::recalculation),
    header(kHeader.box22_invoice_total, digits, 1, 12, {29, 21}, 0x7E, none, "", L::recalculation),
    header(kHeader.cif_daf_adjustment, text, 1, 12, {29, 22}, 0x20, none, "grafa_46",
           L::recalculation),
    header(kHeader.adjustment_letters, text, 1, 3, {24, 22}, 0x20, none, ""),
    header(kHeader.box24_transaction, digits, 1, 2, {59, 19}, 0x20,
           dictionary("dat\\typemade.dat", C::box24_transaction), "grafa_24"),
    header(kHeader.box25_border_transport, digits, 1, 2, {77, 19}, 0x20,
           dictionary(kTransport, C::box25_transport), "grafa_25"),
    header(kHeader.box26_inland_transport, digits, 1, 2, {77, 20}, 0x20,
           dictionary(kTransport, C::box26_transport), "grafa_26"),
    header(kHeader.box27_loading_place, text, 1, 13, {45, 20}, 0x20, none, ""),
    header(kHeader.box29_office_code, digits, 1, 5, {53, 21}, 0x20,
           dictionary(kOffices, C::box29_office), "grafa_29"),
    header(kHeader.box29_office_name, text, 1, 20, {59, 21}, 0x7E, none, ""),
    header(kHeader.box30_inspection_place, text, 1, 19, {60, 22}, 0x20, none, ""),
};
// Stops the build when a row is added or lost, since the marks in dat\graf.dat are matched by
// position. A deliberate change of the count also concerns that file and the number stated beside
// screen_fields.
static_assert(std::size(kFields) == 66);
// Runs in the compiler because the table is constexpr, so a failing row is found before the
// program ever starts.
static_assert(fields_fit(kFields));

}  // namespace

// The table has internal linkage, so other files reach it through this function. The span carries
// the length of 66 and points at static storage: it stays valid for the whole run, and the caller
// neither owns nor changes the rows.
std::span<const FieldDescriptor> screen1_fields() {
    return kFields;
}

}  // namespace gtd::formats
