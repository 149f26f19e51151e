// Screen 2: one goods item, boxes 31 to 47, in list order.
#include "formats/declaration_form_rows.hpp"

namespace gtd::formats {

namespace {

using namespace rows;
using formats::box44_line;
using formats::box47_line;
using formats::kGoodsItem;
using formats::kHeader;
using L = LeaveAction;
using C = CopyList;

// Each path serves two entries: the units list both codes of box 41, the procedure list the first
// two parts of box 37. The third part of box 37 has a list of its own.
constexpr std::string_view kUnits = "dat\\measure.dat", kProcedures = "dat\\dnreg.dat";

// Box 44 lines 1-7: the document text, offered from the line's remembered lines, and its date.
constexpr std::string_view kRememberedLines[] = {
    "dat\\oldoc1.dat", "dat\\oldoc2.dat", "dat\\oldoc3.dat", "dat\\oldoc4.dat",
    "dat\\oldoc5.dat", "dat\\oldoc6.dat", "dat\\oldoc7.dat",
};
// Valid for k from 1 to 7 only, because k - 1 indexes the seven remembered lists. In the constant
// table a larger k is an out-of-range read and fails to compile.
constexpr FieldDescriptor document_text(int k) {
    return goods(box44_line(k).text, text, 1, 33, {12, static_cast<std::uint8_t>(10 + k)}, 0xB0,
                 document_chooser(kRememberedLines[k - 1]), "grafa_44", L::document_line);
}
// Line 8 is not remembered and has no chooser.
constexpr FieldDescriptor last_document_text() {
    return goods(box44_line(8).text, text, 1, 33, {12, 18}, 0xB0, none, "grafa_44");
}
constexpr FieldDescriptor document_date(int k, int part) {
    auto date = date_parts(box44_line(k).date);
    // This array and the next one are both indexed by part, so their order must stay the same, or
    // a day would be checked as a month.
    GoodsField fields[] = {date.day, date.month, date.year};
    LeaveAction checks[] = {L::date_day, L::date_month, L::date_year};
    // Cells are two digits wide and three columns apart, at columns 46, 49 and 52, leaving one
    // column between them. For k = 3 and part = 1 the result is the month at column 49, row 13.
    return goods(fields[part], digits, 1, 2,
                 {static_cast<std::uint8_t>(46 + 3 * part), static_cast<std::uint8_t>(10 + k)},
                 0xB0, none, "grafa_44", checks[part]);
}

// Box 47 line k (1 duty, 2 excise, 3 VAT): kind, mark, base, rate, sum, letters, method.
template <int K>
struct PaymentLine {
    // Declared ahead of the descriptors because their initializers use it and row.
    static constexpr auto line = box47_line(K);
    static constexpr std::uint8_t row = 20 + K;
    static constexpr FieldDescriptor kind =
        goods(line.kind, digits, 1, 3, {8, row}, 0x20, none, "grafa_47", L::item_payments);
    static constexpr FieldDescriptor mark =
        goods(line.mark, text, 1, 1, {11, row}, 0x20, none, "grafa_47", L::item_payments);
    // Twelve digits from column 13 end at column 24, one short of the rate at 26. The sum at 36
    // likewise ends at 47, before the letters at 49, so widening a field means moving its
    // neighbours.
    static constexpr FieldDescriptor base =
        goods(line.base, digits, 1, 12, {13, row}, 0x20, none, "grafa_47", L::item_payments);
    static constexpr FieldDescriptor rate =
        goods(line.rate, text, 1, 9, {26, row}, 0x20, none, "grafa_47", L::item_payments);
    static constexpr FieldDescriptor sum =
        goods(line.sum, digits, 1, 12, {36, row}, 0x20, none, "grafa_47", L::item_payments);
    static constexpr FieldDescriptor letters =
        goods(line.letters, text, 1, 3, {49, row}, 0x20, none, "grafa_47", L::item_payments);
    static constexpr FieldDescriptor method =
        goods(line.method, text, 1, 2, {53, row}, 0x20, none, "grafa_47", L::item_payments);
};
using Duty = PaymentLine<1>;
using Excise = PaymentLine<2>;
using Vat = PaymentLine<3>;

// Box 37 belongs to the header record, not to the goods item, so the three parts shown on the item
// screen are shared by the whole declaration.
constexpr auto kProcedure = kHeader.box37_procedure;
// Starts one position into the stored item number and takes two digits, which matches the width of
// 2 given in the table.
constexpr auto kItemNumberShown =
    kGoodsItem.box32_item_number.part(1, 2, formats::Encoding::digits);

// header() and goods() decide which record an entry edits, and both kinds are mixed here because
// the item screen also shows values of the declaration. The national currency letters appear three
// times, on rows 19, 15 and 17: three places on the screen for one header field. List order is not
// screen order: the item number on row 1 is the last entry but one. The description takes rows 1
// to 7, so its eighth line is a separate field on row 8 with its own column and width.
constexpr FieldDescriptor kFields[] = {
    goods(kGoodsItem.box33_code, digits, 1, 12, {66, 1}, 0x20, code_selection, "grafa_33",
          L::commodity_code),
    goods(kGoodsItem.box31_description, text, 7, 40, {5, 1}, 0x20, none, "grafa_31",
          L::goods_archive),
    goods(kGoodsItem.box31_line8, text, 1, 30, {15, 8}, 0x20, none, "grafa_31"),
    header(kHeader.box31_container, digits, 1, 8, {1, 9}, 0x20, none, "grafa_31"),
    goods(kGoodsItem.box31_packages, digits, 1, 6, {15, 9}, 0x20, none, "grafa_31",
          L::recalculation),
    goods(kGoodsItem.box31_quantity, digits, 1, 10, {27, 9}, 0x20, none, "grafa_31",
          L::item_payments),
    goods(kGoodsItem.box31_quantity_unit, text, 1, 7, {38, 9}, 0x20, none, "grafa_31"),
    goods(kGoodsItem.ecu_quantity, digits, 1, 10, {27, 10}, 0x20, none, "grafa_31",
          L::item_payments),
    goods(kGoodsItem.ecu_unit_name, text, 1, 7, {38, 10}, 0x20, none, ""),
    header(kHeader.box41_weight_unit, digits, 1, 3, {49, 9}, 0x20,
           dictionary(kUnits, C::box41_weight_unit), "grafa_41"),
    goods(kGoodsItem.box41_unit_code, digits, 1, 3, {53, 9}, 0x20,
          dictionary(kUnits, C::box41_additional_unit), "grafa_41"),
    goods(kGoodsItem.box34_country_code, digits, 1, 3, {48, 4}, 0xB0,
          dictionary("dat\\earth.dat", C::box34_country), "grafa_34", L::item_payments),
    goods(kGoodsItem.box35_gross_weight, digits, 1, 10, {60, 4}, 0x20, none, "grafa_35", L::weight),
    goods(kGoodsItem.box36_preference, digits, 1, 2, {73, 4}, 0x20,
          dictionary("dat\\free.dat", C::box36_preference), "grafa_36", L::item_payments),
    goods(kGoodsItem.box36_vat_preference, digits, 1, 2, {76, 4}, 0x20,
          dictionary("dat\\ndsfree.dat", C::box36_vat_preference), "grafa_36", L::item_payments),
    header(kProcedure.line(1), digits, 1, 2, {47, 7}, 0x20, dictionary(kProcedures, C::box37_part1),
           "grafa_37"),
    header(kProcedure.line(2), digits, 1, 2, {50, 7}, 0x20, dictionary(kProcedures, C::box37_part2),
           "grafa_37"),
    header(kProcedure.line(3), digits, 1, 2, {53, 7}, 0x20,
           dictionary("dat\\osreg.dat", C::box37_part3), "grafa_37"),
    goods(kGoodsItem.box38_net_weight, digits, 1, 10, {58, 7}, 0x20, none, "grafa_38", L::weight),
    goods(kGoodsItem.box39_quota, digits, 1, 7, {71, 7}, 0x20, none, "grafa_39"),
    goods(kGoodsItem.box40_previous_document, text, 1, 18, {60, 9}, 0x20, none, "grafa_40"),
    document_text(1),
    document_date(1, 0),
    document_date(1, 1),
    document_date(1, 2),
    document_text(2),
    document_date(2, 0),
    document_date(2, 1),
    document_date(2, 2),
    document_text(3),
    document_date(3, 0),
    document_date(3, 1),
    document_date(3, 2),
    document_text(4),
    document_date(4, 0),
    document_date(4, 1),
    document_date(4, 2),
    document_text(5),
    document_date(5, 0),
    document_date(5, 1),
    document_date(5, 2),
    document_text(6),
    document_date(6, 0),
    document_date(6, 1),
    document_date(6, 2),
    document_text(7),
    document_date(7, 0),
    document_date(7, 1),
    document_date(7, 2),
    last_document_text(),
    document_date(8, 0),
    document_date(8, 1),
    document_date(8, 2),
    Duty::kind,
    Duty::mark,
    Duty::base,
    Duty::rate,
    Duty::sum,
    Duty::letters,
    Duty::method,
    Excise::kind,
    Excise::mark,
    Excise::base,
    Excise::rate,
    Excise::sum,
    Excise::letters,
    Excise::method,
    Vat::kind,
    Vat::mark,
    Vat::base,
    Vat::rate,
    Vat::sum,
    Vat::letters,
    Vat::method,
    header(kHeader.ecu_rate, digits, 1, 8, {21, 19}, 0x20, none, "", L::ecu_rate),
    header(kHeader.national_currency_letters, text, 1, 3, {31, 19}, 0x7E, none, ""),
    goods(kGoodsItem.box42_invoice_value, digits, 1, 12, {58, 13}, 0x7E, none, "",
          L::recalculation),
    header(kHeader.box22_currency_letters, text, 1, 3, {74, 13}, 0x7E, none, ""),
    goods(kGoodsItem.transport_insurance_share, digits, 1, 12, {58, 15}, 0x7E, none, "",
          L::recalculation),
    header(kHeader.national_currency_letters, text, 1, 3, {74, 15}, 0x7E, none, ""),
    goods(kGoodsItem.box42_invoice_value_national, digits, 1, 12, {58, 17}, 0x7E, none, "",
          L::recalculation),
    header(kHeader.national_currency_letters, text, 1, 3, {74, 17}, 0x7E, none, ""),
    goods(kGoodsItem.box43_valuation_method, text, 1, 2, {60, 19}, 0x20, none, ""),
    goods(kGoodsItem.box45_customs_value, digits, 1, 12, {67, 19}, 0x7E, none, "",
          L::recalculation),
    goods(kGoodsItem.box46_statistical_value, digits, 1, 12, {66, 22}, 0x7E, none, "",
          L::recalculation),
    goods(kItemNumberShown, digits, 1, 2, {55, 1}, 0x7E, none, ""),
    goods(kGoodsItem.okpo_rni_code, digits, 1, 8, {46, 19}, 0xB0, none, "grafa_44",
          L::okpo_rni_code),
};
// The 87 entries are 21 up to box 40, 32 for box 44, 21 for box 47 and 13 after it. A missed line
// in the long repeated groups shows up here.
static_assert(std::size(kFields) == 87);
// Evaluated by the compiler over the whole table, positions included, so a failing layout is
// refused before the program runs.
static_assert(fields_fit(kFields));

}  // namespace

// The table has internal linkage, and this function is how other source files reach it. The span
// points at static storage, so it stays valid for the whole run and may be kept; it also carries
// the length, so callers need not know the count.
std::span<const FieldDescriptor> screen2_fields() {
    return kFields;
}

}  // namespace gtd::formats
