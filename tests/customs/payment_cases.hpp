#pragma once
// Whole declarations for the payment calculation's tests: inputs typed into the records over
// a base declaration, the type's marks, and the computed fields expected, worked out by hand
// with the arithmetic they follow (amounts with 2 decimals, products rounded half up,
// quotients cut, per cent = x rate / 100).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "customs/field_marks.hpp"
#include "customs/payment_calculation.hpp"
#include "fixtures/record_fields.hpp"

namespace gtd::test {

using namespace gtd::formats;
using editor::PaymentFlags;
using editor::PaymentRules;

// A field of the header, or of goods item k (from 1), with its text.
struct Value {
    std::variant<HeaderField, GoodsField> field;
    int item = 0;  // 0: the header
    std::string text;
};
inline Value h(HeaderField f, std::string text) {
    return {f, 0, std::move(text)};
}
inline Value g(int item, GoodsField f, std::string text) {
    return {f, item, std::move(text)};
}

const auto kFee = payment_line_parts(kHeader.box47a_line1);
const auto kFee2 = payment_line_parts(kHeader.box47a_line2);
const auto kDuty = box47_line(1), kExcise = box47_line(2), kVat = box47_line(3);
const auto kB1 = box_b_line(1), kB2 = box_b_line(2), kB3 = box_b_line(3), kB4 = box_b_line(4);
const auto kC1 = box_c_line(1), kC3 = box_c_line(3), kC4 = box_c_line(4);

struct Declaration {
    HeaderRecord header;
    std::vector<GoodsItemRecord> items;

    explicit Declaration(std::size_t n) : items(n) {
        blank_record(header);
        for (auto& item : items) blank_record(item);
    }
    void set(const Value& v) {
        if (auto f = std::get_if<HeaderField>(&v.field))
            put_field(header, *f, cp(v.text));
        else
            put_field(items[static_cast<std::size_t>(v.item - 1)], std::get<GoodsField>(v.field),
                      cp(v.text));
    }
    std::string get(const Value& v) const {
        Bytes bytes;
        if (auto f = std::get_if<HeaderField>(&v.field))
            bytes = field_text(header, *f);
        else
            bytes = field_text(items[static_cast<std::size_t>(v.item - 1)],
                               std::get<GoodsField>(v.field));
        while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
        return cp866::decode(bytes);
    }
};

// Import of class 7, rates 2.00 for the dollar (the contract currency and the additional
// costs), 2.50 for the ECU, transport 100.00 (200.00 national), fee kind 10 of 0.2 per cent or
// 30 USD and 10 per further sheet, one sheet, VAT 20 per cent.
inline std::vector<Value> base_header() {
    return {h(kHeader.national_currency_letters, "грн"),
            h(kHeader.box22_currency_code, "001"),
            h(kHeader.box22_currency_letters, "USD"),
            h(kHeader.box23_contract_rate, "2.00"),
            h(kHeader.box23_dollar_rate, "2.00"),
            h(kHeader.ecu_rate, "2.50"),
            h(kHeader.costs_currency_code, "001"),
            h(kHeader.costs_rate, "2.00"),
            h(kHeader.transport_insurance, "100.00"),
            h(kHeader.box3_sheets, " 1"),
            h(kFee.kind, "10"),
            h(kHeader.box47a_base_fee, "30"),
            h(kHeader.box47a_percent_rate, "0.2"),
            h(kHeader.box47a_sheet_fee, "10")};
}

// Item k: its invoice value, gross weight, packages, no preferences, duty 10 / 25 per cent.
inline std::vector<Value> base_item(int k, std::string value, std::string gross,
                                    std::string packages, std::string duty) {
    return {g(k, kGoodsItem.box42_invoice_value, std::move(value)),
            g(k, kGoodsItem.box35_gross_weight, std::move(gross)),
            g(k, kGoodsItem.box31_packages, std::move(packages)),
            g(k, kGoodsItem.box36_preference, "00"),
            g(k, kGoodsItem.box36_vat_preference, "00"),
            g(k, kGoodsItem.box34_country_field4, "льг"),
            g(k, kGoodsItem.duty_preferential_percent, std::move(duty)),
            g(k, kGoodsItem.duty_full_percent, "25")};
}

struct Case {
    std::string name;
    std::size_t items = 1;
    std::uint8_t type_class = 7;
    PaymentFlags flags{1, 1, 1};
    bool fee_shares = false, class8_setting = false;
    std::vector<Value> inputs;                 // over the base declaration
    std::vector<HeaderField> editable_header;  // made editable by the type
    std::vector<GoodsField> editable_goods;
    std::vector<Value> expected;
    std::string vat_rate = "20";  // cnf\system.cnf entry 8, as written there
};

inline void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Marks of a type that leaves every field of the form to the calculation but those named.
inline editor::PaymentMarks marks_for(const Case& c) {
    auto marks = editor::builtin_marks();
    for (int s = 1; s <= kScreenCount; ++s) {
        const auto fields = screen_fields(s);
        auto& screen = marks[static_cast<std::size_t>(s - 1)];
        for (std::size_t n = 0; n < fields.size(); ++n) {
            bool editable = false;
            for (auto f : c.editable_header)
                editable |= fields[n].record == RecordKind::header && fields[n].offset == f.offset;
            for (auto f : c.editable_goods)
                editable |=
                    fields[n].record == RecordKind::goods_item && fields[n].offset == f.offset;
            screen[n] = {field_state::used, editable ? field_mark::editable : field_mark::computed};
        }
    }
    return editor::PaymentMarks(marks);
}

inline Declaration run(const Case& c) {
    Declaration d(c.items);
    for (const auto& v : base_header()) d.set(v);
    d.header[kHeader.type_class.offset] = c.type_class;
    for (const auto& v : c.inputs) d.set(v);
    PaymentRules rules;
    rules.flags = c.flags;
    rules.vat_rate.fill(' ');
    const auto vat_rate = cp(c.vat_rate);
    std::copy_n(vat_rate.begin(), std::min(vat_rate.size(), rules.vat_rate.size()),
                rules.vat_rate.begin());
    rules.fee_shares = c.fee_shares;
    rules.class8_without_invoice = c.class8_setting;
    rules.marks = marks_for(c);
    // Twice: the second run finds the first one's results and must come to the same.
    editor::recalculate_payments(rules, {d.header, d.items, 0});
    editor::recalculate_payments(rules, {d.header, d.items, 0});
    return d;
}

inline std::vector<Value> join(std::vector<Value> a, const std::vector<Value>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One item of 1000.00 USD, 2 kg, 4 packages, duty 10 %: invoice total 2000.00 + 200.00 =
// 2200.00 = box 12 = box 45; fee max(2200.00 x 0.2 / 100 = 4.40, 30 USD x 2.00 = 60.00) = 60.00;
// duty 220.00; VAT (60.00 + 2200.00 + 220.00) x 20 / 100 = 496.00.
const std::vector<Value> kOneItem = base_item(1, "1000.00", "2.000", "4", "10");

// Each case run and every expected field compared.
class WholeDeclaration : public testing::TestWithParam<Case> {};

inline std::string case_name(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (char ch : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
}

}  // namespace gtd::test
