// The payment calculation over whole declarations: inputs typed into the records, every
// computed field compared with values worked out by hand with the arithmetic they follow
// (amounts with 2 decimals, products rounded half up, quotients cut, per cent = x rate / 100).
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "editor/form_movement.hpp"
#include "editor/payment_arithmetic.hpp"
#include "editor/payment_calculation.hpp"
#include "editor_fixture.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;
using editor::PaymentFlags;
using editor::PaymentRules;

// A field of the header, or of goods item k (from 1), with its text.
struct Value {
    // The alternative held here, not item, decides which record Declaration reads or writes. The
    // two must agree all the same: a GoodsField needs an item from 1 up to the number of goods
    // items, because the index item - 1 is used without a check.
    std::variant<HeaderField, GoodsField> field;
    // The failure message in the parameterised test picks its std::get by this number, so a
    // HeaderField with a nonzero item would throw std::bad_variant_access there.
    int item = 0;  // 0: the header
    // UTF-8, converted by cp() on the way in. As an expected value it is compared with text whose
    // trailing blanks are gone but whose leading ones are kept, so "  30USD" needs its two blanks
    // and "" means a blank field.
    std::string text;
};
// Ties a header field to item 0, so that a table row can't pair the two wrongly.
Value h(HeaderField f, std::string text) {
    return {f, 0, std::move(text)};
}
// The item comes first and counts from 1 as on the form; Declaration subtracts the 1 when it
// indexes its vector.
Value g(int item, GoodsField f, std::string text) {
    return {f, item, std::move(text)};
}

// kCases copies these descriptors while it is being built. Objects at namespace scope in one file
// are initialised in order of definition, so these constants have to stay above the table.
const auto kFee = payment_line_parts(kHeader.box47a_line1);
const auto kFee2 = payment_line_parts(kHeader.box47a_line2);
const auto kDuty = box47_line(1), kExcise = box47_line(2), kVat = box47_line(3);
const auto kB1 = box_b_line(1), kB2 = box_b_line(2), kB3 = box_b_line(3), kB4 = box_b_line(4);
// The cases check these lines for kind, separator and mark only; the amounts are compared in box
// B.
const auto kC1 = box_c_line(1), kC3 = box_c_line(3), kC4 = box_c_line(4);

// Owns the header and goods item records of one declaration. The calculation gets them directly
// from run() and writes its results into the same records, which get() then reads back.
struct Declaration {
    HeaderRecord header;
    std::vector<GoodsItemRecord> items;

    // The item count is fixed here and set() never adds an item. Blanking comes before any value
    // is put in, so a field that neither the base declaration nor the case sets enters the
    // calculation as blank.
    explicit Declaration(std::size_t n) : items(n) {
        blank_record(header);
        for (auto& item : items) blank_record(item);
    }
    // A later call for the same field replaces the earlier text. The cases depend on this: the
    // base says " 1" for box 3, and a case that adds " 2" calculates with two sheets.
    void set(const Value& v) {
        // get_if gives null when the variant holds a GoodsField, so the else branch can use
        // std::get without throwing.
        if (auto f = std::get_if<HeaderField>(&v.field))
            put_field(header, *f, cp(v.text));
        else
            put_field(items[static_cast<std::size_t>(v.item - 1)], std::get<GoodsField>(v.field),
                      cp(v.text));
    }
    // Only the field and the item of v are used; its text is ignored, so callers that just want to
    // read a field pass "".
    std::string get(const Value& v) const {
        Bytes bytes;
        if (auto f = std::get_if<HeaderField>(&v.field))
            bytes = field_text(header, *f);
        else
            bytes = field_text(items[static_cast<std::size_t>(v.item - 1)],
                               std::get<GoodsField>(v.field));
        while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
        // Trimming is done on the code page bytes before decoding. A field of blanks alone has
        // become empty by now and yields "", which is how the table writes a cleared field.
        return cp866::decode(bytes);
    }
};

// Import of class 7, rates 2.00 for the dollar (the contract currency and the additional
// costs), 2.50 for the ECU, transport 100.00 (200.00 national), fee kind 10 of 0.2 per cent or
// 30 USD and 10 per further sheet, one sheet, VAT 20 per cent.
std::vector<Value> base_header() {
    // With these rates the base fee wins in cases that leave them alone: 30 USD x 2.00 = 60.00,
    // while 0.2 per cent reaches 60.00 only at a box 12 of 30000.00. The single sheet adds
    // nothing, as 30 + (1 - 1) x 10 = 30. Changing a value here shifts the expected numbers of
    // nearly the whole table.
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
std::vector<Value> base_item(int k, std::string value, std::string gross, std::string packages,
                             std::string duty) {
    // Weights are given in kilograms, but the header total is expected in grams: 1.500 and 0.5
    // give "2000". The duty argument is the preferential rate, which applies with "льг" in box 34;
    // a case that replaces this with "пол" gets the full 25 per cent, so 2200.00 owes 550.00
    // instead of 220.00.
    return {g(k, kGoodsItem.box42_invoice_value, std::move(value)),
            g(k, kGoodsItem.box35_gross_weight, std::move(gross)),
            g(k, kGoodsItem.box31_packages, std::move(packages)),
            g(k, kGoodsItem.box36_preference, "00"),
            g(k, kGoodsItem.box36_vat_preference, "00"),
            g(k, kGoodsItem.box34_country_field4, "льг"),
            g(k, kGoodsItem.duty_preferential_percent, std::move(duty)),
            g(k, kGoodsItem.duty_full_percent, "25")};
}

// The rows of kCases fill this aggregate by position. A new member in the middle, or a changed
// order, would shift the values of every row.
struct Case {
    std::string name;
    // Has to cover the highest item number used in inputs and expected, since run() creates
    // exactly this many goods items.
    std::size_t items = 1;
    // A number, not text: run() stores it as one raw byte in the header.
    std::uint8_t type_class = 7;
    // Passed to the rules unchanged. With {0, 0, 0} the adjustment case expects a blank duty line.
    // Two cases with the same inputs differ only in the third value: with 1 a VAT line marked "У"
    // stays out of box B, with 3 it is counted there and marked.
    PaymentFlags flags{1, 1, 1};
    // The case names call these host setting 5 and host setting 7. Shares of the fee are expected
    // only with more than one goods item, and the second setting is tried with class 8 only.
    bool fee_shares = false, class8_setting = false;
    // Applied in order, so the last value for a field counts; an empty text takes a base value
    // away, as the case without a fee kind does.
    std::vector<Value> inputs;                 // over the base declaration
    // An editable field keeps what inputs typed into it. With the fee method listed here a typed
    // "02" survives, where the plain case gets "10" from the calculation. An empty list leaves
    // every header field marked as computed.
    std::vector<HeaderField> editable_header;  // made editable by the type
    // Works as the header list does, but for all goods items at once, since a GoodsField carries
    // no item number. A kept value also feeds what follows: a typed box 45 of 5000.00 gives 5 in
    // box 46 and a duty of 5000.00 x 10 / 100 = 500.00.
    std::vector<GoodsField> editable_goods;
    // Just the fields listed are compared. A wrong result in another field goes unnoticed, so a
    // field that should stay blank must be listed with "".
    std::vector<Value> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing parameter would be printed as a dump of the object's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Marks of a type that leaves every field of the form to the calculation but those named.
editor::PaymentMarks marks_for(const Case& c) {
    // The built-in marks supply the table's shape; the loops below then replace the entry of each
    // field that screen_fields() lists.
    auto marks = editor::builtin_marks();
    // Screens are numbered from 1, while the table of marks starts at 0.
    for (int s = 1; s <= kScreenCount; ++s) {
        const auto fields = screen_fields(s);
        auto& screen = marks[static_cast<std::size_t>(s - 1)];
        // The position of a field within its screen is also its index in that screen's marks, so
        // both have to be walked with the same n.
        for (std::size_t n = 0; n < fields.size(); ++n) {
            bool editable = false;
            // Offsets count from the start of a record, so a header field and a goods field can
            // have the same one. The record kind is compared as well, or an editable header field
            // could free an unrelated goods field.
            for (auto f : c.editable_header)
                editable |= fields[n].record == RecordKind::header && fields[n].offset == f.offset;
            for (auto f : c.editable_goods)
                editable |=
                    fields[n].record == RecordKind::goods_item && fields[n].offset == f.offset;
            // Every field is set to used, and computed is the default. This makes the cases
            // independent of which fields the built-in marks leave editable.
            screen[n] = {field_state::used, editable ? field_mark::editable : field_mark::computed};
        }
    }
    return editor::PaymentMarks(marks);
}

// Builds the declaration in layers: blank records, the base header, the class, then the inputs of
// the case. Goods items get no base values here; a case that needs them has base_item() in its
// inputs.
Declaration run(const Case& c) {
    Declaration d(c.items);
    for (const auto& v : base_header()) d.set(v);
    // Written past set(), which would convert text: class 11 has to be the byte 11 and not the
    // digits "11".
    d.header[kHeader.type_class.offset] = c.type_class;
    // Must follow the base header, or the base would overwrite what the case changes.
    for (const auto& v : c.inputs) d.set(v);
    PaymentRules rules;
    rules.flags = c.flags;
    // A fixed field of seven characters, left-aligned and filled with blanks. The cases show it as
    // "20 %" in the VAT line unless the type makes that rate editable.
    rules.vat_rate = {'2', '0', ' ', ' ', ' ', ' ', ' '};
    rules.fee_shares = c.fee_shares;
    rules.class8_without_invoice = c.class8_setting;
    rules.marks = marks_for(c);
    // Twice: the second run finds the first one's results and must come to the same.
    editor::recalculate_payments(rules, {d.header, d.items, 0});
    // Totals have to be built anew, not added to what is already in the field: with one item of 4
    // packages, box 6 must still say 4 after this call and not 8.
    editor::recalculate_payments(rules, {d.header, d.items, 0});
    // Holds the state after the second call; the results of the first aren't compared separately.
    return d;
}

// Values of b come after those of a, so b wins where both set the same field. Since a is taken by
// value, the shared kOneItem stays as it is for the other rows.
std::vector<Value> join(std::vector<Value> a, const std::vector<Value>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One item of 1000.00 USD, 2 kg, 4 packages, duty 10 %: invoice total 2000.00 + 200.00 =
// 2200.00 = box 12 = box 45; fee max(2200.00 x 0.2 / 100 = 4.40, 30 USD x 2.00 = 60.00) = 60.00;
// duty 220.00; VAT (60.00 + 2200.00 + 220.00) x 20 / 100 = 496.00.
const std::vector<Value> kOneItem = base_item(1, "1000.00", "2.000", "4", "10");

// Each row gives, in this order, name, items, class, flags, fee_shares, class8_setting, inputs,
// the two editable lists and the expected fields. Expected sums must follow the cutting of
// quotients: 60.00 x 1050.00 / 3200.00 = 19.6875 is 19.68, and 1122.18 x 20 / 100 = 224.436 is
// 224.43. The two fee shares therefore add up to 59.99, not 60.00.
const Case kCases[] = {
    {"one item, every box",
     1,
     7,
     {1, 1, 1},
     false,
     false,
     kOneItem,
     {},
     {},
     {h(kHeader.box6_packages, "4"),
      h(kHeader.box22_contract_value, "1000.00"),
      h(kHeader.gross_weight_total, "2000"),
      h(kHeader.additional_costs_national, "200.00"),
      h(kHeader.adjustment_national, ""),
      h(kHeader.box22_invoice_total, "2200.00"),
      h(kHeader.box12_customs_value, "2200.00"),
      h(kFee.base, "2200.00"),
      h(kFee.rate, "  30USD"),
      h(kFee.sum, "60.00"),
      h(kFee.letters, "грн"),
      h(kFee.method, "10"),
      g(1, kGoodsItem.transport_insurance_share, "200.00"),
      g(1, kGoodsItem.box42_invoice_value_national, "2200.00"),
      g(1, kGoodsItem.box45_customs_value, "2200.00"),
      g(1, kGoodsItem.box46_statistical_value, "2"),
      g(1, kDuty.kind, "20"),
      g(1, kDuty.base, "2200.00"),
      g(1, kDuty.rate, "10 %"),
      g(1, kDuty.sum, "220.00"),
      g(1, kDuty.letters, "грн"),
      g(1, kDuty.method, "01"),
      g(1, kExcise.kind, ""),
      g(1, kExcise.sum, ""),  // no excise rate: a zero stays blank
      g(1, kVat.kind, "28"),
      g(1, kVat.mark, ""),
      g(1, kVat.base, "2480.00"),
      g(1, kVat.rate, "20 %"),
      g(1, kVat.sum, "496.00"),
      h(kB1.kind, "10"),
      h(kB1.separator, "-"),
      h(kB1.amount, "60.00"),
      h(kB1.letters, "грн"),
      h(kB2.kind, "20"),
      h(kB2.amount, "220.00"),
      h(kB3.kind, ""),
      h(kB3.letters, ""),
      h(kB4.kind, "28"),
      h(kB4.amount, "496.00"),
      h(kC1.kind, "10"),
      h(kC1.separator, "-"),
      h(kC3.kind, ""),
      h(kC4.kind, "28"),
      h(kFee2.kind, ""),
      h(kHeader.box47a_line2_explanation, "")}},

    // 1500.00 and 500.00 USD, 1.5 and 0.5 kg: total 3000.00 + 200.00 = 3200.00; shares
    // 200.00 x 1500 / 2000 = 150.00 and the rest 50.00; box 45 2150.00 and 3200.00 - 2150.00;
    // fee 60.00 (6.40 by per cent); duty 215.00 and 1050.00 x 5 / 100 = 52.50; VAT bases
    // 60.00 x 2150.00 / 3200.00 = 40.31 + 2150.00 + 215.00 and 19.68 + 1050.00 + 52.50.
    {"two items, shares by gross weight",
     2,
     7,
     {1, 1, 1},
     false,
     false,
     join(base_item(1, "1000.00", "1.500", "3", "10"), base_item(2, "500.00", "0.5", "2", "5")),
     {},
     {},
     {h(kHeader.box6_packages, "5"),
      h(kHeader.box22_contract_value, "1500.00"),
      h(kHeader.gross_weight_total, "2000"),
      h(kHeader.box22_invoice_total, "3200.00"),
      g(1, kGoodsItem.transport_insurance_share, "150.00"),
      g(2, kGoodsItem.transport_insurance_share, "50.00"),
      g(1, kGoodsItem.box42_invoice_value_national, "2150.00"),
      g(2, kGoodsItem.box42_invoice_value_national, "1050.00"),
      g(1, kGoodsItem.box45_customs_value, "2150.00"),
      g(2, kGoodsItem.box45_customs_value, "1050.00"),
      g(1, kGoodsItem.box46_statistical_value, "2"),
      g(2, kGoodsItem.box46_statistical_value, "1"),
      g(1, kDuty.sum, "215.00"),
      g(2, kDuty.rate, "5 %"),
      g(2, kDuty.sum, "52.50"),
      g(1, kVat.base, "2405.31"),
      g(1, kVat.sum, "481.06"),
      g(2, kVat.base, "1122.18"),
      g(2, kVat.sum, "224.43"),
      h(kB2.amount, "267.50"),
      h(kB4.amount, "705.49"),
      g(1, kGoodsItem.fee_share_kind, "")}},

    // Adjustment 50.00 x 2.00 = 100.00: box 12 3300.00; item 1 gets 1500 / 2000 of it (75.00),
    // box 46 (2225 + 75) / 1000 = 2; item 2 3300.00 - 2225.00 = 1075.00, (1075 + 25) / 1000.
    {"adjustment added by gross weight",
     2,
     7,
     {0, 0, 0},
     false,
     false,
     join(
         join(base_item(1, "1000.00", "1.500", "3", "10"), base_item(2, "500.00", "0.5", "2", "5")),
         {h(kHeader.cif_daf_adjustment, "50.00")}),
     {},
     {},
     {h(kHeader.adjustment_national, "100.00"), h(kHeader.box12_customs_value, "3300.00"),
      h(kFee.base, "3300.00"), g(1, kGoodsItem.box45_customs_value, "2225.00"),
      g(2, kGoodsItem.box45_customs_value, "1075.00"),
      g(1, kGoodsItem.box46_statistical_value, "2"), g(2, kGoodsItem.box46_statistical_value, "1"),
      g(1, kDuty.kind, ""), h(kB2.kind, ""), h(kB1.amount, "60.00")}},

    {"negative adjustment subtracted",
     2,
     7,
     {0, 0, 0},
     false,
     false,
     join(
         join(base_item(1, "1000.00", "1.500", "3", "10"), base_item(2, "500.00", "0.5", "2", "5")),
         {h(kHeader.cif_daf_adjustment, "-50.00")}),
     {},
     {},
     {h(kHeader.adjustment_national, "-100.00"), h(kHeader.box12_customs_value, "3100.00"),
      g(1, kGoodsItem.box45_customs_value, "2075.00"),
      g(2, kGoodsItem.box45_customs_value, "1025.00"),
      g(1, kGoodsItem.box46_statistical_value, "2"),
      g(2, kGoodsItem.box46_statistical_value, "1")}},

    {"a star in the adjustment: box 12 is the invoice total",
     2,
     7,
     {0, 0, 0},
     false,
     false,
     join(
         join(base_item(1, "1000.00", "1.500", "3", "10"), base_item(2, "500.00", "0.5", "2", "5")),
         {h(kHeader.cif_daf_adjustment, "50.00*")}),
     {},
     {},
     {h(kHeader.adjustment_national, "100.00"), h(kHeader.box12_customs_value, "3200.00"),
      g(1, kGoodsItem.box45_customs_value, "2150.00"),
      g(2, kGoodsItem.box45_customs_value, "1050.00"),
      g(1, kGoodsItem.box46_statistical_value, "2")}},

    // 2.50 ECU x 100 units x 1.500 ECU = 375.00 against 220.00 ad valorem.
    {"specific duty larger than ad valorem",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {g(1, kGoodsItem.ecu_quantity, "100"),
                     g(1, kGoodsItem.duty_preferential_ecu, "001.500")}),
     {},
     {},
     {g(1, kDuty.base, "100"), g(1, kDuty.rate, "  1.500"), g(1, kDuty.sum, "375.00"),
      g(1, kVat.base, "2635.00"), g(1, kVat.sum, "527.00"), h(kB2.amount, "375.00")}},

    {"full duty rate for a country marked so",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {g(1, kGoodsItem.box34_country_field4, "пол")}),
     {},
     {},
     {g(1, kDuty.rate, "25 %"), g(1, kDuty.sum, "550.00"), g(1, kVat.sum, "562.00")}},

    {"no duty under a duty preference",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {g(1, kGoodsItem.box36_preference, "01")}),
     {},
     {},
     {g(1, kDuty.kind, ""), g(1, kDuty.sum, ""), g(1, kVat.base, "2260.00"),
      g(1, kVat.sum, "452.00"), h(kB2.kind, "")}},

    // Excise 10 %: (60.00 + 2200.00 + 220.00) x 10 / 100; VAT on top of it.
    {"excise on duty and fee",
     1,
     7,
     {1, 1, 1},
     false,
     false,
     join(kOneItem, {g(1, kGoodsItem.excise_percent, "010")}),
     {},
     {},
     {g(1, kExcise.kind, "27"), g(1, kExcise.base, "2480.00"), g(1, kExcise.rate, "10 %"),
      g(1, kExcise.sum, "248.00"), g(1, kVat.base, "2728.00"), g(1, kVat.sum, "545.60"),
      h(kB3.kind, "27"), h(kB3.amount, "248.00"), h(kC3.kind, "27")}},

    {"VAT preference answering yes, not counted in box B",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem,
          {g(1, kGoodsItem.box36_vat_preference, "04"), g(1, kGoodsItem.item_flags, "\x04")}),
     {},
     {},
     {g(1, kVat.mark, "У"), g(1, kVat.sum, "496.00"), h(kB4.kind, ""), h(kB4.amount, ""),
      h(kB4.mark, "")}},

    {"VAT preference answering yes, counted and marked in box B",
     1,
     7,
     {1, 0, 3},
     false,
     false,
     join(kOneItem,
          {g(1, kGoodsItem.box36_vat_preference, "04"), g(1, kGoodsItem.item_flags, "\x04")}),
     {},
     {},
     {g(1, kVat.mark, "У"), h(kB4.kind, "28"), h(kB4.mark, "У"), h(kB4.amount, "496.00"),
      h(kC4.mark, "У"), h(kC4.kind, "28")}},

    {"VAT preference answering no: no VAT",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {g(1, kGoodsItem.box36_vat_preference, "01")}),
     {},
     {},
     {g(1, kVat.kind, ""), g(1, kVat.sum, ""), h(kB4.kind, "")}},

    // Export duty code 40; VAT by the country of origin without the type's VAT flag.
    {"class 2 owes VAT through the country of origin",
     1,
     2,
     {1, 0, 0},
     false,
     false,
     join(kOneItem, {g(1, kGoodsItem.item_flags, "\x02")}),
     {},
     {},
     {g(1, kDuty.kind, "40"), h(kB2.kind, "40"), g(1, kVat.sum, "496.00")}},

    {"class 2 without the country's VAT",
     1,
     2,
     {1, 0, 0},
     false,
     false,
     kOneItem,
     {},
     {},
     {g(1, kVat.kind, ""), g(1, kVat.sum, "")}},

    {"class 11 clears box 12",
     1,
     11,
     {0, 0, 0},
     false,
     false,
     kOneItem,
     {},
     {},
     {h(kHeader.box12_customs_value, ""), h(kHeader.box22_invoice_total, "2200.00"),
      g(1, kGoodsItem.box45_customs_value, "2200.00")}},

    {"class 8 with host setting 7 clears the invoice values",
     1,
     8,
     {0, 0, 0},
     false,
     true,
     kOneItem,
     {},
     {},
     {h(kHeader.box22_invoice_total, ""), g(1, kGoodsItem.box42_invoice_value_national, ""),
      h(kHeader.box12_customs_value, "2200.00")}},

    {"class 8 without host setting 7",
     1,
     8,
     {0, 0, 0},
     false,
     false,
     kOneItem,
     {},
     {},
     {h(kHeader.box22_invoice_total, "2200.00"),
      g(1, kGoodsItem.box42_invoice_value_national, "2200.00")}},

    // 60.00 x 2150.00 / 3200.00 and 60.00 x 1050.00 / 3200.00.
    {"host setting 5: the items' shares of the fee",
     2,
     7,
     {0, 0, 0},
     true,
     false,
     join(base_item(1, "1000.00", "1.500", "3", "10"), base_item(2, "500.00", "0.5", "2", "5")),
     {},
     {},
     {g(1, kGoodsItem.fee_share_kind, "10p"), g(1, kGoodsItem.fee_share, "40.31"),
      g(1, kGoodsItem.fee_share_letters, "грн"), g(2, kGoodsItem.fee_share_kind, "10p"),
      g(2, kGoodsItem.fee_share, "19.68")}},

    {"host setting 5 with one item: no shares",
     1,
     7,
     {0, 0, 0},
     true,
     false,
     kOneItem,
     {},
     {},
     {g(1, kGoodsItem.fee_share_kind, "")}},

    // Box 3 is written " 2": 30 + (2 - 1) x 10 = 40 USD.
    {"fee per further sheet by box 3",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {h(kHeader.box3_sheets, " 2")}),
     {},
     {},
     {h(kFee.rate, "  40USD"), h(kFee.sum, "80.00"), g(1, kVat.sum, "500.00"),
      h(kB1.amount, "80.00")}},

    {"fee per specification sheet by box 4",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {h(kHeader.box3_sheets, " 2"), h(kHeader.box4_specifications, "3")}),
     {},
     {},
     {h(kFee.rate, "  60USD"), h(kFee.sum, "120.00"), g(1, kVat.sum, "508.00")}},

    {"per cent fee larger than the sheet fee",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(kOneItem, {h(kHeader.box47a_percent_rate, "5"), h(kHeader.box47a_base_fee, "10")}),
     {},
     {},
     {h(kFee.rate, "  5"), h(kFee.sum, "110.00"), h(kFee.method, "10")}},

    // Paid in dollars: the sum is the 50 USD, box B leaves it out.
    {"kind 14: the fee in US dollars",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {h(kFee.kind, "14"), h(kHeader.box47a_percent_rate, ""),
                     h(kHeader.box47a_base_fee, "50")}),
     {},
     {},
     {h(kFee.rate, "  50USD"), h(kFee.sum, "50"), h(kFee.letters, "USD"), h(kFee.method, "20"),
      h(kB1.kind, ""), h(kB1.amount, ""), g(1, kVat.base, "2470.00")}},

    {"kind 17: paid by method 20",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(kOneItem, {h(kFee.kind, "17")}),
     {},
     {},
     {h(kFee.sum, "60.00"), h(kFee.letters, "грн"), h(kFee.method, "20"), h(kB1.kind, "17")}},

    // 2 % (44.00) beats 10 USD (20.00): the fee becomes 5 USD, 2.00 x 5.
    {"kind 10 at 2 per cent becomes 5 USD",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(kOneItem, {h(kHeader.box47a_percent_rate, "2"), h(kHeader.box47a_base_fee, "10"),
                     h(kHeader.box47a_sheet_fee, "")}),
     {},
     {},
     {h(kFee.rate, "  5"), h(kFee.sum, "10.00"), h(kFee.base, "2200.00")}},

    // Box 12 of 1600.00 + 200.00 is below 2.00 x 1000: the line goes.
    {"kind 10 at 2 per cent below 1000 USD is cleared",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(base_item(1, "800.00", "2.000", "4", "10"),
          {h(kHeader.box47a_percent_rate, "2"), h(kHeader.box47a_base_fee, "10"),
           h(kHeader.box47a_sheet_fee, "")}),
     {},
     {},
     // box 12 comes into the base again after the items
     {h(kFee.kind, "10"), h(kFee.base, "1800.00"), h(kFee.rate, ""), h(kFee.sum, ""),
      h(kFee.letters, ""), h(kFee.method, ""), h(kB1.kind, "")}},

    {"no kind chosen: no fee",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(kOneItem, {h(kFee.kind, "")}),
     {},
     {},
     {h(kFee.sum, ""), h(kFee.letters, ""), h(kFee.method, ""), h(kB1.kind, "")}},

    // A deferred fee: box B line 1 shows the rate text.
    {"method 02 puts the rate text into box B",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(kOneItem, {h(kFee.method, "02")}),
     {kFee.method},
     {},
     {h(kB1.amount, "30U"), h(kB1.letters, "SD")}},

    // 0.1 x 20 = 2; 2200.00 x 0.1 / 100 = 2.20, into the first free box B line (3).
    {"second line of 47а",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {h(kFee2.rate, "0.1")}),
     {kFee2.rate},
     {},
     {h(kHeader.box47a_line2_explanation, "0.05%x2=0.1"), h(kFee2.kind, "01"),
      h(kFee2.base, "2200.00"), h(kFee2.sum, "2.20"), h(kFee2.letters, "грн"),
      h(kFee2.method, "01"), h(kB3.kind, "01"), h(kB3.amount, "2.20"), h(kB3.separator, "-"),
      h(kC3.kind, "01"), h(kC3.separator, "-")}},

    // The typed 15 stays; 2480.00 x 15 / 100.
    {"a VAT rate the type makes editable",
     1,
     7,
     {1, 0, 1},
     false,
     false,
     join(kOneItem, {g(1, kVat.rate, "15")}),
     {},
     {kVat.rate},
     {g(1, kVat.rate, "15"), g(1, kVat.base, "2480.00"), g(1, kVat.sum, "372.00"),
      h(kB4.amount, "372.00")}},

    {"a box 45 the type makes editable keeps its value",
     1,
     7,
     {1, 0, 0},
     false,
     false,
     join(kOneItem, {g(1, kGoodsItem.box45_customs_value, "5000.00")}),
     {},
     {kGoodsItem.box45_customs_value},
     {g(1, kGoodsItem.box45_customs_value, "5000.00"),
      g(1, kGoodsItem.box46_statistical_value, "5"), g(1, kDuty.sum, "500.00")}},

    {"no contract value: no invoice total, box 42 takes the share",
     1,
     7,
     {0, 0, 0},
     false,
     false,
     join(kOneItem, {g(1, kGoodsItem.box42_invoice_value, "")}),
     {},
     {},
     {h(kHeader.box22_contract_value, ""), h(kHeader.box22_invoice_total, ""),
      h(kHeader.box12_customs_value, ""), g(1, kGoodsItem.box42_invoice_value_national, "200.00"),
      g(1, kGoodsItem.box45_customs_value, "")}},
};

class WholeDeclaration : public testing::TestWithParam<Case> {};

// Runs once for each row of kCases, on a declaration of its own, so no row sees the results of
// another.
TEST_P(WholeDeclaration, ComputedFieldsAsWorkedOut) {
    const Case& c = GetParam();
    const Declaration d = run(c);
    for (const auto& v : c.expected) {
        // Field descriptors carry no name to print, so a failure is located by record, item number
        // and byte offset within the record.
        const std::string where =
            v.item == 0 ? "header " + std::to_string(std::get<HeaderField>(v.field).offset)
                        : "item " + std::to_string(v.item) + " goods " +
                              std::to_string(std::get<GoodsField>(v.field).offset);
        // EXPECT rather than ASSERT lets the loop go on, so one run shows all the wrong fields of
        // a case. As later fields build on earlier ones, the first mismatch listed is often the
        // one to look at.
        EXPECT_EQ(d.get(v), v.text) << where;
    }
}

// The generator turns the readable case name into the test's name, for which GoogleTest accepts
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Payments, WholeDeclaration, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             // "one item, every box" becomes "oneitemeverybox". The cast is needed
                             // because isalnum is undefined for negative values, which the bytes
                             // of a Cyrillic letter can be where char is signed; in the default C
                             // locale such bytes are dropped.
                             for (char ch : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             // Must be unique and not empty, or GoogleTest rejects the suite. Two
                             // case names that differ only in spaces or punctuation would collide
                             // here.
                             return name;
                         });

// Shares of the additional costs by gross weight; the last item takes the remainder.
TEST(TransportShares, ByGrossWeightTheLastTakingTheRest) {
    // Gross weights of the two items as typed, then the share each must get of 100.00. In the
    // second row 100.00 x 1 / 3 is cut to 33.33, and the last item gets 100.00 - 33.33 = 66.67; a
    // share worked out for itself would be 66.66 and lose a hundredth. The third row shows that a
    // weight counts the same with or without decimals and leading blanks.
    struct Row {
        const char *first, *second, *share1, *share2;
    } rows[] = {{"1.5", "0.5", "75.00", "25.00"},
                {"1.0", "2.0", "33.33", "66.67"},
                {"142", "   142.000", "50.00", "50.00"}};  // as the summary once wrote it
    for (const auto& r : rows) {
        Case c;
        c.items = 2;
        c.flags = {0, 0, 0};
        // A rate of 1 replaces the base rate of 2.00, so the 100.00 of transport costs stays
        // 100.00 in national currency. The items have nothing but a weight, as the shares need no
        // invoice value.
        c.inputs = {h(kHeader.costs_rate, "1"), g(1, kGoodsItem.box35_gross_weight, r.first),
                    g(2, kGoodsItem.box35_gross_weight, r.second)};
        const Declaration d = run(c);
        // The weight in the message tells which row failed, as all rows go through the same two
        // checks.
        EXPECT_EQ(d.get(g(1, kGoodsItem.transport_insurance_share, "")), r.share1) << r.first;
        EXPECT_EQ(d.get(g(2, kGoodsItem.transport_insurance_share, "")), r.share2) << r.first;
    }
}

TEST(PaymentArithmetic, WeightsAndRateTexts) {
    using namespace editor::payments;
    // Weights are compared as whole grams, which keeps the division into shares free of floating
    // point.
    EXPECT_EQ(grams(cp("1.5")), 1500u);
    EXPECT_EQ(grams(cp("  142.000 ")), 142000u);
    // Digits after the third decimal are cut, not rounded: rounding would give 12346.
    EXPECT_EQ(grams(cp("12.3456")), 12345u);
    // Covers a whole number, a short fraction, leading blanks that are removed, a fourth decimal
    // that is cut, and a blank field that stays blank instead of becoming 0.000. Ten digits fill
    // the field, so ".000" can't be added and the text must come through unharmed.
    struct Pad {
        const char *typed, *padded;
    } pads[] = {{"142", "142.000   "},        {"12.5", "12.500    "},
                {"  7", "7.000     "},        {"0.1234", "0.123     "},
                {"          ", "          "}, {"1234567890", "1234567890"}};  // no room: as typed
    for (const auto& p : pads) {
        // The width matters to the result: the expected texts are all 10 characters long, and
        // whether the decimals fit depends on it.
        auto text = cp(p.typed, 10);
        pad_weight_decimals(text);
        // Trailing blanks are part of this comparison, unlike in Declaration::get().
        EXPECT_EQ(cp866::decode(text), p.padded) << p.typed;
    }
    // Leading zeros go, but the decimals stay as typed.
    EXPECT_EQ(cp866::decode(digits_of(percent_rate_text(cp("0005.5 ")))), "5.5 %");
    // One zero is kept before the point, and the last zero isn't dropped, so the text is neither
    // ".50 %" nor "0.5 %".
    EXPECT_EQ(cp866::decode(digits_of(percent_rate_text(cp("000.50 ")))), "0.50 %");
    // A difference of one hundredth, the smallest step of an amount with 2 decimals, is enough for
    // the first to win.
    EXPECT_TRUE(first_is_larger(cp("10.01"), cp("10.00")));
    EXPECT_FALSE(first_is_larger(cp("10.00"), cp("10.001")));  // a tie: the second
}

}  // namespace
}  // namespace gtd::test
