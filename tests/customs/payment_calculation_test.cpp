// The payment calculation over whole declarations: the value boxes, the duty, excise and VAT
// lines, the VAT preference and the class rules, and the arithmetic they rest on.
#include <gtest/gtest.h>

#include <string>

#include "customs/payment_arithmetic.hpp"
#include "payment_cases.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;

// Whole declarations are typed in, calculated by run() and compared with figures worked out by
// hand, while the tests further down build a Case in code and read single fields back. Inputs are
// written in order over blank records and base_header(), so a later value for a field replaces an
// earlier one. Only the fields listed as expected are compared, so an unlisted one can change
// unnoticed. Rows are filled by position: after the flags come fee_shares and class8_setting, two
// bools that compile just as well when swapped. The flags govern duty, excise and VAT in turn,
// though class 2 can owe VAT without its flag.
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
};

}  // namespace

// Runs once for each Case of each instantiation linked into the program, so the rows of
// payment_fee_test.cpp pass through this body too. What is compared is the state after two
// calculations in a row, because run() calls recalculate_payments twice on the same records. A
// total that was added to instead of rebuilt would show up here as a wrong amount.
TEST_P(WholeDeclaration, ComputedFieldsAsWorkedOut) {
    const Case& c = GetParam();
    const Declaration d = run(c);
    // A Value serves two ends: its item and field say where to look, its text says what should be
    // there. The lookup ignores the text, which is why the tests below can ask get() for a field
    // with an empty one.
    for (const auto& v : c.expected) {
        // The item number decides which alternative of the variant is read, so the two must agree:
        // h() pairs 0 with a HeaderField, and g() is meant for numbers from 1 with a GoodsField.
        // An expected g(0, ...) would make std::get throw std::bad_variant_access here. The
        // message carries the field's offset and not its name, so a failure has to be looked up in
        // the record layout.
        const std::string where =
            v.item == 0 ? "header " + std::to_string(std::get<HeaderField>(v.field).offset)
                        : "item " + std::to_string(v.item) + " goods " +
                              std::to_string(std::get<GoodsField>(v.field).offset);
        // Trailing blanks are stripped by get() but leading ones stay, so "  30USD" must be
        // expected with its two blanks, while a wholly blank field equals an empty text. EXPECT
        // lets the loop go on after a mismatch, so one run lists every wrong field of the case.
        EXPECT_EQ(d.get(v), v.text) << where;
    }
}

// case_name keeps letters and digits only, so "one item, every box" runs as
// Values/WholeDeclaration.ComputedFieldsAsWorkedOut/oneitemeverybox. GoogleTest rejects duplicate
// names within an instantiation, so two cases must differ in more than blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Values, WholeDeclaration, testing::ValuesIn(kCases), case_name);

namespace {

// Shares of the additional costs by gross weight; the last item takes the remainder.
TEST(TransportShares, ByGrossWeightTheLastTakingTheRest) {
    struct Row {
        const char *first, *second, *share1, *share2;
    } rows[] = {{"1.5", "0.5", "75.00", "25.00"},
                {"1.0", "2.0", "33.33", "66.67"},
                {"142", "   142.000", "50.00", "50.00"}};  // as the summary once wrote it
    // In the second row 100.00 x 1000 / 3000 gives 33.33, and the last item gets 100.00 - 33.33 =
    // 66.67. Cutting both quotients would give 66.66 for the second and lose a hundredth of the
    // costs. In the third row both texts mean 142000 grams, so the halves are equal although the
    // alignment and decimals differ.
    for (const auto& r : rows) {
        // A default Case has class 7, a VAT rate of 20 and an empty expected list. Nothing in
        // run() compares anything, so the test has to read the fields itself.
        Case c;
        c.items = 2;
        c.flags = {0, 0, 0};
        // The rate of 1 replaces the 2.00 of base_header(), so the 100.00 of transport stays
        // 100.00 in national currency and the shares read like percentages. No invoice value is
        // typed: the shares need the gross weights but no contract value.
        c.inputs = {h(kHeader.costs_rate, "1"), g(1, kGoodsItem.box35_gross_weight, r.first),
                    g(2, kGoodsItem.box35_gross_weight, r.second)};
        const Declaration d = run(c);
        EXPECT_EQ(d.get(g(1, kGoodsItem.transport_insurance_share, "")), r.share1) << r.first;
        EXPECT_EQ(d.get(g(2, kGoodsItem.transport_insurance_share, "")), r.share2) << r.first;
    }
}

// Every rate slot read whatever its alignment: left as typed, right-aligned fixed point as code
// selection stores it, with leading zeros, with blanks around. One item, box 45 2200.00, 1000
// units for the ECU rates at 2.50: duty 2 % = 44.00 against 2.50 x 1000 x 0.01 = 25.00; excise
// 10 % of 60.00 + 2200.00 + 44.00 = 230.40 against 2.50 x 1000 x 0.1 = 250.00; VAT 20 % of
// 2554.00 = 510.80. The full rates (a country whose field 4 has "л" third): 5 % = 110.00
// against 2.50 x 1000 x 0.02.
TEST(RateSlots, ReadWhateverTheirAlignment) {
    struct Row {
        const char *name, *preferential, *full, *preferential_ecu, *full_ecu, *excise, *excise_ecu,
            *vat;
    } rows[] = {
        {"left", "2", "5", "0.01", "0.02", "10", "0.1", "20"},
        {"as code selection stores", "   2.0 ", "   5.0 ", "0.01", "0.02", "  10.0 ", "0.1", "20"},
        {"right-aligned", "   2.00", "   5.00", "   0.01", "   0.02", "  10.00", "    0.1",
         "     20"},
        {"leading zeros", "02.00", "005", "00.010", "0.020", "010.00", "0.100", "020"},
        {"blanks around", " 2.0  ", "  5  ", "  0.01 ", " 0.02 ", " 10 ", "  0.1  ", " 20.0 "},
    };
    // Five spellings times two kinds of rate make ten declarations. The spellings of a slot all
    // stand for the same number, so the expected sums depend on full alone and never on the row.
    for (const auto& r : rows) {
        for (const bool full : {false, true}) {
            Case c;
            c.flags = {1, 1, 1};
            // Unlike the other rates, this one is not a field of the records: run() copies it from
            // the left into the blank-filled rules.vat_rate and cuts what does not fit. Blanks in
            // front therefore reach the calculation as typed.
            c.vat_rate = r.vat;
            // The full rates are chosen by the third character of the country field. The text
            // "льг" also contains "л", but in first place, so it leaves the preferential rates in
            // force.
            c.inputs =
                join(kOneItem, {g(1, kGoodsItem.duty_preferential_percent, r.preferential),
                                g(1, kGoodsItem.duty_full_percent, r.full),
                                g(1, kGoodsItem.duty_preferential_ecu, r.preferential_ecu),
                                g(1, kGoodsItem.duty_full_ecu, r.full_ecu),
                                g(1, kGoodsItem.excise_percent, r.excise),
                                g(1, kGoodsItem.excise_ecu, r.excise_ecu),
                                g(1, kGoodsItem.ecu_quantity, "1000"),
                                g(1, kGoodsItem.box34_country_field4, full ? "  л" : "льг")});
            const Declaration d = run(c);
            // The duty runs on into the VAT base. With the full rate it is 60.00 fee + 2200.00 +
            // 110.00 duty + 250.00 excise = 2620.00, and 20 % of that is 524.00. The excise stays
            // the same in both passes, because its ad valorem sum only rises from 230.40 to 237.00
            // and still loses to 250.00.
            const std::string duty = full ? "110.00" : "44.00";
            const std::string vat_base = full ? "2620.00" : "2554.00";
            const std::string vat = full ? "524.00" : "510.80";
            const std::string why = std::string(r.name) + (full ? ", full" : ", preferential");
            // The base tells which way of reckoning won: 2200.00 is box 45 and means per cent,
            // whereas the specific duty would show the quantity of 1000 here. It lost with 25.00
            // against 44.00, and with 50.00 against 110.00 at the full rates.
            EXPECT_EQ(d.get(g(1, kDuty.base, "")), "2200.00") << why;
            EXPECT_EQ(d.get(g(1, kDuty.sum, "")), duty) << why;
            EXPECT_EQ(d.get(g(1, kExcise.base, "")), "1000") << why;  // the specific sum won
            EXPECT_EQ(d.get(g(1, kExcise.sum, "")), "250.00") << why;
            EXPECT_EQ(d.get(g(1, kVat.base, "")), vat_base) << why;
            EXPECT_EQ(d.get(g(1, kVat.sum, "")), vat) << why;
            // Box B holds totals over the items, so with a single item its lines repeat the sums
            // of box 47. With two items they add up, as in the first table, where 215.00 + 52.50
            // gives 267.50.
            EXPECT_EQ(d.get(h(kB2.amount, "")), duty) << why;
            EXPECT_EQ(d.get(h(kB3.amount, "")), "250.00") << why;
            EXPECT_EQ(d.get(h(kB4.amount, "")), vat) << why;
        }
    }
}

// The rate box 47 shows for a rate as code selection stores it, and the specific sum winning
// over the ad valorem one only where it is larger.
TEST(RateSlots, StoredRatesShownAndTheLargerSumTaken) {
    struct Row {
        // The first three columns are typed in and the last three expected. Base and rate change
        // together with the winner: box 45 with a per cent sign for ad valorem, the bare quantity
        // and ECU rate for the specific sum.
        const char *percent, *ecu, *quantity, *base, *rate, *sum;
    } rows[] = {
        {"  10.0 ", "0.05", "1000", "2200.00", "10.0 %", "220.00"},  // 125.00 specific
        {"  10.0 ", "0.1", "1000", "1000", "0.1", "250.00"},         // 220.00 ad valorem
        {"   0.0 ", "0.05", "1000", "1000", "0.05", "125.00"},
        {"  10.0 ", "", "", "2200.00", "10.0 %", "220.00"},
        {"   2.5 ", "0.0088", "1000", "2200.00", "2.5 %", "55.00"},  // 0.008: 20.00
    };
    // The first two rows lie on either side of the turning point: 2.50 x 1000 x 0.05 = 125.00
    // loses to 220.00, while 2.50 x 1000 x 0.1 = 250.00 beats it. A zero per cent rate does not
    // cancel the duty if a specific rate is there, and a blank ECU rate and quantity leave the ad
    // valorem sum standing.
    for (const auto& r : rows) {
        Case c;
        c.flags = {1, 0, 0};
        // kOneItem already carries a duty of 10 per cent. The row's own rate takes effect because
        // join() appends it and run() writes the inputs in order; with the arguments of join()
        // exchanged, each row would be calculated at 10.
        c.inputs = join(kOneItem, {g(1, kGoodsItem.duty_preferential_percent, r.percent),
                                   g(1, kGoodsItem.duty_preferential_ecu, r.ecu),
                                   g(1, kGoodsItem.ecu_quantity, r.quantity)});
        const Declaration d = run(c);
        EXPECT_EQ(d.get(g(1, kDuty.base, "")), r.base) << r.percent << " " << r.ecu;
        EXPECT_EQ(d.get(g(1, kDuty.rate, "")), r.rate) << r.percent << " " << r.ecu;
        EXPECT_EQ(d.get(g(1, kDuty.sum, "")), r.sum) << r.percent << " " << r.ecu;
    }
}

TEST(PaymentArithmetic, WeightsAndRateTexts) {
    using namespace editor::payments;
    EXPECT_EQ(grams(cp("1.5")), 1500u);
    EXPECT_EQ(grams(cp("  142.000 ")), 142000u);
    // Decimals beyond the third are cut, not rounded: 12.3456 kg is 12345 grams, where rounding
    // would give 12346.
    EXPECT_EQ(grams(cp("12.3456")), 12345u);
    struct Pad {
        const char *typed, *padded;
    } pads[] = {{"142", "142.000   "},        {"12.5", "12.500    "},
                {"  7", "7.000     "},        {"0.1234", "0.123     "},
                {"          ", "          "}, {"1234567890", "1234567890"}};  // no room: as typed
    // The text is changed in place within its ten characters, and unlike get() nothing is trimmed
    // here, so the trailing blanks count. Leading blanks go, missing decimals are filled up to
    // three and a fourth is cut. A blank weight stays blank instead of becoming zero.
    for (const auto& p : pads) {
        auto text = cp(p.typed, 10);
        pad_weight_decimals(text);
        EXPECT_EQ(cp866::decode(text), p.padded) << p.typed;
    }
    // Leading zeros go, but one stays in front of the decimal point, so "0005.5 " becomes "5.5 %"
    // and "000.50 " becomes "0.50 %". Decimals are kept as typed, including a final zero.
    EXPECT_EQ(cp866::decode(digits_of(percent_rate_text(cp("0005.5 ")))), "5.5 %");
    EXPECT_EQ(cp866::decode(digits_of(percent_rate_text(cp("000.50 ")))), "0.50 %");
    // One hundredth is enough for the first amount to win.
    EXPECT_TRUE(first_is_larger(cp("10.01"), cp("10.00")));
    EXPECT_FALSE(first_is_larger(cp("10.00"), cp("10.001")));  // a tie: the second
}

}  // namespace
}  // namespace gtd::test
