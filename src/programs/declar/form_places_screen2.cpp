// Screen 2: where the boxes 31 to 47 of one goods item stand, their help topics and what
// leaving them does, in list order.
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

// Box 44 lines 1-8 on rows 11-18: the document text and its date in three parts.
constexpr FieldPlace document_text(int k) {
    return place(box44_line(k).text, {12, static_cast<std::uint8_t>(10 + k)}, "grafa_44",
                 L::document_line);
}
// Line 8 is not remembered: leaving it does nothing.
constexpr FieldPlace last_document_text() {
    return place(box44_line(8).text, {12, 18}, "grafa_44");
}
constexpr FieldPlace document_date(int k, int part) {
    auto date = date_parts(box44_line(k).date);
    formats::GoodsField fields[] = {date.day, date.month, date.year};
    LeaveAction checks[] = {L::date_day, L::date_month, L::date_year};
    return place(fields[part],
                 {static_cast<std::uint8_t>(46 + 3 * part), static_cast<std::uint8_t>(10 + k)},
                 "grafa_44", checks[part]);
}

// Box 47 line k (1 duty, 2 excise, 3 VAT): kind, mark, base, rate, sum, letters, method.
template <int K>
struct PaymentLine {
    static constexpr auto line = box47_line(K);
    static constexpr std::uint8_t row = 20 + K;
    static constexpr FieldPlace kind = place(line.kind, {8, row}, "grafa_47", L::item_payments);
    static constexpr FieldPlace mark = place(line.mark, {11, row}, "grafa_47", L::item_payments);
    static constexpr FieldPlace base = place(line.base, {13, row}, "grafa_47", L::item_payments);
    static constexpr FieldPlace rate = place(line.rate, {26, row}, "grafa_47", L::item_payments);
    static constexpr FieldPlace sum = place(line.sum, {36, row}, "grafa_47", L::item_payments);
    static constexpr FieldPlace letters =
        place(line.letters, {49, row}, "grafa_47", L::item_payments);
    static constexpr FieldPlace method =
        place(line.method, {53, row}, "grafa_47", L::item_payments);
};
using Duty = PaymentLine<1>;
using Excise = PaymentLine<2>;
using Vat = PaymentLine<3>;

constexpr FieldPlace kPlaces[] = {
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
};

constexpr auto kFields = join_places<std::size(kPlaces)>(formats::form_screen2::kFields, kPlaces);
static_assert(places_fit(kFields));

}  // namespace

std::span<const FormField> screen2_form_fields() {
    return kFields;
}

}  // namespace gtd::editor
