/*
 * Lays out, at compile time, one constant table that describes the input fields of the first form
 * screen. Entries are built with header(), so they address the declaration's header record and
 * none belongs to a goods item. Composite record fields are first cut into parts by the constants
 * above the table, and the table then lists those parts as fields of their own. Fields that can be
 * filled from a list also carry a lookup, which pairs a source with the CopyList value for that
 * box. Two compile-time checks close the file, so a table that fails them does not build.
 */
#pragma once
// Screen 1: the record fields of boxes 1 to 30 and the box 22/23 details, in list order.
#include "formats/declaration_form_rows.hpp"

namespace gtd::formats::form_screen1 {

using namespace rows;
using formats::kHeader;
using C = CopyList;

// One stored field holds the whole registration entry, and it is split here into office, year,
// number and date. The table lists the parts separately, so each gets its own width: 2, 4 and 8
// characters.
inline constexpr auto kRegistration = formats::registration_parts(kHeader.registration_edit);
// Second split, applied to the date part of the first one, so it has to follow kRegistration. Day,
// month and year become three fields of two digits each.
inline constexpr auto kRegistrationDate = date_parts(kRegistration.date);
// The delivery date of box 20 is split the same way, which puts three entries between the place
// and the payment form in the table.
inline constexpr auto kDeliveryDate = date_parts(kHeader.box20_date);
// Paths used by more than one entry are named once. The country list serves boxes 11, 15, 16, 17,
// 18 and 21, the office list boxes 7 and 29, the currency list box 22 and the costs currency, and
// the transport list boxes 25 and 26. The CopyList value beside the path tells these uses apart.
inline constexpr std::string_view kCountries = "dat\\earth.dat", kCurrencies = "dat\\currenc.dat",
                                  kOffices = "dat\\duane.dat", kTransport = "dat\\trans.dat";

// The position of an entry is its place in the list, so moving a line changes the field order. The
// two numbers after the encoding are the line count and the width: 4, 33 for the box 2 name means
// four lines of 33 characters. The code and the name of box 2 share one partner lookup, as do
// those of box 8. Box 5 takes only the first two positions of its record field, to match its width
// of 2.
inline constexpr FieldDescriptor kFields[] = {
    header(kHeader.box1_part1, text, 1, 3, 0x7E, none),
    header(kHeader.box1_part2, digits, 1, 1, 0x7E, none),
    header(kHeader.box1_part3, text, 1, 3, 0x7E, none),
    header(kHeader.box_a, text, 3, 25, 0x20, none),
    header(kHeader.box7_code, digits, 1, 5, 0xB0, dictionary(kOffices, C::box7_office)),
    header(kHeader.box2_code, digits, 1, 8, 0x20, partners(C::box2_partner)),
    header(kHeader.box2_name, text, 4, 33, 0x20, partners(C::box2_partner)),
    header(kRegistration.office, text, 1, 2, 0x20, none),
    header(kRegistration.year, text, 1, 4, 0x20, none),
    header(kRegistration.number, text, 1, 8, 0x20, none),
    header(kRegistrationDate.day, digits, 1, 2, 0x20, none),
    header(kRegistrationDate.month, digits, 1, 2, 0x20, none),
    header(kRegistrationDate.year, digits, 1, 2, 0x20, none),
    header(kHeader.box8_code, digits, 1, 8, 0x20, partners(C::box8_partner)),
    header(kHeader.box8_name, text, 4, 33, 0x20, partners(C::box8_partner)),
    header(kHeader.box3_sheets, digits, 1, 2, 0x7E, none),
    header(kHeader.box4_specifications, digits, 1, 3, 0x20, none),
    header(kHeader.box5_items.part(0, 2, formats::Encoding::digits), digits, 1, 2, 0x20, none),
    header(kHeader.box6_packages, digits, 1, 6, 0x20, none),
    header(kHeader.box9_code, digits, 1, 8, 0x20, none),
    header(kHeader.box9_name, text, 2, 35, 0x20, none),
    header(kHeader.box9_account_letter, text, 1, 1, 0x20, none),
    header(kHeader.box9_account, text, 1, 20, 0x20, none),
    header(kHeader.box9_bank_code, digits, 1, 9, 0x20, none),
    header(kHeader.box10_country, digits, 1, 3, 0x20, none),
    header(kHeader.box11_country_code, digits, 1, 3, 0x20,
           dictionary(kCountries, C::box11_country)),
    header(kHeader.box12_customs_value, digits, 1, 12, 0x7E, none),
    header(kHeader.box13, text, 1, 12, 0x20, none),
    header(kHeader.box15_country_code, digits, 1, 3, 0x20,
           dictionary(kCountries, C::box15_country)),
    header(kHeader.box15_country_name, text, 1, 16, 0x20, none),
    header(kHeader.box16_country_code, digits, 1, 3, 0x20,
           dictionary(kCountries, C::box16_country)),
    header(kHeader.box16_country_name, text, 1, 16, 0x7E, none),
    header(kHeader.box17_country_code, digits, 1, 3, 0x20,
           dictionary(kCountries, C::box17_country)),
    header(kHeader.box17_country_name, text, 1, 16, 0x7E, none),
    header(kHeader.box18_transport, text, 1, 25, 0x20, none),
    header(kHeader.box18_country, digits, 1, 3, 0x20, dictionary(kCountries, C::box18_country)),
    header(kHeader.box21_transport, text, 1, 25, 0x20, none),
    header(kHeader.box21_country, digits, 1, 3, 0x20, dictionary(kCountries, C::box21_country)),
    header(kHeader.box19_container, digits, 1, 1, 0x20, none),
    header(kHeader.box20_terms_code, digits, 1, 2, 0x20,
           dictionary("dat\\cond.dat", C::box20_terms)),
    header(kHeader.box20_terms_letters, text, 1, 3, 0x7E, none),
    header(kHeader.box20_place, text, 1, 12, 0x20, none),
    header(kDeliveryDate.day, digits, 1, 2, 0x20, none),
    header(kDeliveryDate.month, digits, 1, 2, 0x20, none),
    header(kDeliveryDate.year, digits, 1, 2, 0x20, none),
    header(kHeader.box20_payment_form, digits, 1, 2, 0x20,
           dictionary("dat\\rform.dat", C::box20_payment_form)),
    header(kHeader.box22_currency_code, digits, 1, 3, 0x20,
           dictionary(kCurrencies, C::box22_currency)),
    header(kHeader.box22_currency_letters, text, 1, 3, 0x7E, none),
    header(kHeader.box23_contract_rate, digits, 1, 8, 0x20, none),
    header(kHeader.box23_dollar_rate, digits, 1, 8, 0x7E, none),
    header(kHeader.box22_currency_letters_shown, text, 1, 3, 0x7E, none),
    header(kHeader.box22_contract_value, digits, 1, 12, 0x20, none),
    header(kHeader.costs_currency_code, text, 1, 3, 0x20,
           dictionary(kCurrencies, C::costs_currency)),
    header(kHeader.costs_rate, digits, 1, 8, 0x20, none),
    header(kHeader.costs_currency_letters, text, 1, 3, 0x20, none),
    header(kHeader.transport_insurance, digits, 1, 12, 0x20, none),
    header(kHeader.box22_invoice_total, digits, 1, 12, 0x7E, none),
    header(kHeader.cif_daf_adjustment, text, 1, 12, 0x20, none),
    header(kHeader.adjustment_letters, text, 1, 3, 0x20, none),
    header(kHeader.box24_transaction, digits, 1, 2, 0x20,
           dictionary("dat\\typemade.dat", C::box24_transaction)),
    header(kHeader.box25_border_transport, digits, 1, 2, 0x20,
           dictionary(kTransport, C::box25_transport)),
    header(kHeader.box26_inland_transport, digits, 1, 2, 0x20,
           dictionary(kTransport, C::box26_transport)),
    header(kHeader.box27_loading_place, text, 1, 13, 0x20, none),
    header(kHeader.box29_office_code, digits, 1, 5, 0x20, dictionary(kOffices, C::box29_office)),
    header(kHeader.box29_office_name, text, 1, 20, 0x7E, none),
    header(kHeader.box30_inspection_place, text, 1, 19, 0x20, none),
};
// Catches an entry added or dropped by accident; change the number together with the table. Two
// swapped entries keep the count and pass unnoticed.
static_assert(std::size(kFields) == 66);
// Runs over the finished table during compilation, so a wrong entry stops the build and costs
// nothing at run time.
static_assert(fields_inside_records(kFields));

}  // namespace gtd::formats::form_screen1
