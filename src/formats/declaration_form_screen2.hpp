#pragma once
// Screen 2: the record fields of one goods item, boxes 31 to 47, in list order.
#include "formats/declaration_form_rows.hpp"

namespace gtd::formats::form_screen2 {

using namespace rows;
using formats::box44_line;
using formats::box47_line;
using formats::kGoodsItem;
using formats::kHeader;
using C = CopyList;

inline constexpr std::string_view kUnits = "dat\\measure.dat", kProcedures = "dat\\dnreg.dat";

// Box 44 lines 1-7: the document text, offered from the line's remembered lines, and its date.
inline constexpr std::string_view kRememberedLines[] = {
    "dat\\oldoc1.dat", "dat\\oldoc2.dat", "dat\\oldoc3.dat", "dat\\oldoc4.dat",
    "dat\\oldoc5.dat", "dat\\oldoc6.dat", "dat\\oldoc7.dat",
};
constexpr FieldDescriptor document_text(int k) {
    return goods(box44_line(k).text, text, 1, 33, 0xB0, document_chooser(kRememberedLines[k - 1]));
}
// Line 8 is not remembered and has no chooser.
constexpr FieldDescriptor last_document_text() {
    return goods(box44_line(8).text, text, 1, 33, 0xB0, none);
}
constexpr FieldDescriptor document_date(int k, int part) {
    auto date = date_parts(box44_line(k).date);
    GoodsField fields[] = {date.day, date.month, date.year};
    return goods(fields[part], digits, 1, 2, 0xB0, none);
}

// Box 47 line k (1 duty, 2 excise, 3 VAT): kind, mark, base, rate, sum, letters, method.
template <int K>
struct PaymentLine {
    static constexpr auto line = box47_line(K);
    static constexpr FieldDescriptor kind = goods(line.kind, digits, 1, 3, 0x20, none);
    static constexpr FieldDescriptor mark = goods(line.mark, text, 1, 1, 0x20, none);
    static constexpr FieldDescriptor base = goods(line.base, digits, 1, 12, 0x20, none);
    static constexpr FieldDescriptor rate = goods(line.rate, text, 1, 9, 0x20, none);
    static constexpr FieldDescriptor sum = goods(line.sum, digits, 1, 12, 0x20, none);
    static constexpr FieldDescriptor letters = goods(line.letters, text, 1, 3, 0x20, none);
    static constexpr FieldDescriptor method = goods(line.method, text, 1, 2, 0x20, none);
};
using Duty = PaymentLine<1>;
using Excise = PaymentLine<2>;
using Vat = PaymentLine<3>;

inline constexpr auto kProcedure = kHeader.box37_procedure;
inline constexpr auto kItemNumberShown =
    kGoodsItem.box32_item_number.part(1, 2, formats::Encoding::digits);

inline constexpr FieldDescriptor kFields[] = {
    goods(kGoodsItem.box33_code, digits, 1, 12, 0x20, code_selection),
    goods(kGoodsItem.box31_description, text, 7, 40, 0x20, none),
    goods(kGoodsItem.box31_line8, text, 1, 30, 0x20, none),
    header(kHeader.box31_container, digits, 1, 8, 0x20, none),
    goods(kGoodsItem.box31_packages, digits, 1, 6, 0x20, none),
    goods(kGoodsItem.box31_quantity, digits, 1, 10, 0x20, none),
    goods(kGoodsItem.box31_quantity_unit, text, 1, 7, 0x20, none),
    goods(kGoodsItem.ecu_quantity, digits, 1, 10, 0x20, none),
    goods(kGoodsItem.ecu_unit_name, text, 1, 7, 0x20, none),
    header(kHeader.box41_weight_unit, digits, 1, 3, 0x20, dictionary(kUnits, C::box41_weight_unit)),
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
    header(kProcedure.line(3), digits, 1, 2, 0x20, dictionary("dat\\osreg.dat", C::box37_part3)),
    goods(kGoodsItem.box38_net_weight, digits, 1, 10, 0x20, none),
    goods(kGoodsItem.box39_quota, digits, 1, 7, 0x20, none),
    goods(kGoodsItem.box40_previous_document, text, 1, 18, 0x20, none),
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
};
static_assert(std::size(kFields) == 87);
static_assert(fields_inside_records(kFields));

}  // namespace gtd::formats::form_screen2
