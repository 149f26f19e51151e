// The calculation as the form runs it: exchange rates looked up in and learnt into
// dat\chas.dat when the box 22/23 fields are left, and the goods summary's weights counting in
// the transport shares.
#include "programs/declar/payment_editing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.hpp"
#include "formats/exchange_rates.hpp"
#include "programs/declar/form_editor.hpp"
#include "programs/declar/form_editor_hooks.hpp"
#include "programs/declar/goods_summary.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;
using editor::LeaveAction;

// The file starts with a six-character date, followed by entries of 11 characters without
// separators: a three-character currency code and a rate padded to eight. "0012.00    " is thus
// code 001 with rate 2.00.
constexpr std::string_view kRates = "dat\\chas.dat";

// Runs the recalculation without a screen. A test sets header fields, calls leave with the action
// of the field being left, and reads back the fields or the rates file that the hook changed.
struct PaymentEditing : testing::Test {
    void SetUp() override {
        prepare(session, root);
        auto& d = session.declaration;
        Declaration blank;
        blank_record(blank.header);
        // Two items are needed to see the sharing out of costs, where the last item is treated
        // differently from those before it.
        blank.items.resize(2);
        for (auto& item : blank.items) blank_record(item);
        ASSERT_TRUE(d.take_declaration(blank, 1));
        // With this code, a contract in currency 000 is in the national currency and needs no
        // entry in the file.
        session.national_currency_code = {'0', '0', '0'};
        // A type that leaves every field of the form to the calculation but the inputs here.
        for (int s = 1; s <= kScreenCount; ++s)
            for (auto& m : form.marks[static_cast<std::size_t>(s - 1)])
                m = {field_state::used, field_mark::computed};
        write_rates(
            "150396"
            "0012.00    "
            "0022.50    "
            "0031.20    ");
    }
    void write_rates(const std::string& text) {
        ASSERT_EQ(root.files().write_file(kRates, cp(text)), dos::error::none);
    }
    std::string rates() { return cp866::decode(root.file(kRates)); }
    void set(HeaderField f, const std::string& text) {
        put_field(session.declaration.header, f, cp(text));
    }
    // The text keeps its trailing blanks, so the expected values have to be written out at the
    // full width of the field.
    std::string get(HeaderField f) {
        return cp866::decode(field_text(session.declaration.header, f));
    }
    void leave(LeaveAction action) { editor::hook::recalculation(form, action); }

    // The order of these three members matters: the session is built on the root's host and the
    // form on the session, and members are constructed in the order of declaration and destroyed
    // in reverse.
    EditorRoot root;
    editor::EditorSession session{root.host};
    editor::FormEditor form{session};
};

TEST_F(PaymentEditing, TheContractCurrencysRateIsLookedUp) {
    struct Row {
        const char *code, *rate;
    } rows[] = {{"000", "1       "},   // the national currency
                {"003", "1.20    "},   // from the file
                {"009", "        "},   // not there
                {"   ", "7.77    "}};  // no code: the rate stays
    // The rate goes back to 7.77 before each lookup. This tells a rate that was blanked because
    // its code is unknown from one that was left alone because no code was given.
    for (const auto& r : rows) {
        set(kHeader.box23_contract_rate, "7.77");
        set(kHeader.box22_currency_code, r.code);
        leave(LeaveAction::contract_currency);
        EXPECT_EQ(get(kHeader.box23_contract_rate), r.rate) << r.code;
    }
    // The last row left 7.77 in the field, so a blank afterwards proves that the missing file
    // cleared it.
    std::filesystem::remove(root.host.temp_root().at(kRates));
    set(kHeader.box22_currency_code, "003");
    leave(LeaveAction::contract_currency);
    EXPECT_EQ(get(kHeader.box23_contract_rate), "        ");  // no file: blank
}

TEST_F(PaymentEditing, ATypedRateIsLearntAndCopied) {
    set(kHeader.box22_currency_code, "003");
    set(kHeader.box22_currency_letters, "DEM");
    set(kHeader.costs_currency_letters, "DEM");
    set(kHeader.box23_contract_rate, "1.25");
    // Code 003 already has an entry, so its 1.20 is replaced in place by 1.25. The date and the
    // other entries keep their bytes.
    leave(LeaveAction::contract_rate);
    EXPECT_EQ(rates(),
              "150396"
              "0012.00    "
              "0022.50    "
              "0031.25    ");                               // overwritten
    EXPECT_EQ(get(kHeader.costs_rate), "1.25    ");         // same letters
    EXPECT_EQ(get(kHeader.box23_dollar_rate), "        ");  // not the dollar

    set(kHeader.box22_currency_code, "007");
    set(kHeader.box23_contract_rate, "0.50");
    // Code 007 has no entry yet, so one is added at the end: "007" and then "0.50" padded to eight
    // characters.
    leave(LeaveAction::contract_rate);
    EXPECT_EQ(rates(),
              "150396"
              "0012.00    "
              "0022.50    "
              "0031.25    "
              "0070.50    ");  // appended

    set(kHeader.box22_currency_code, "001");
    set(kHeader.box23_contract_rate, "2.10");
    // Code 001 is the dollar, so its contract rate also goes to the dollar field, which stayed
    // blank for code 003 above.
    leave(LeaveAction::contract_rate);
    EXPECT_EQ(get(kHeader.box23_dollar_rate), "2.10    ");
}

TEST_F(PaymentEditing, WithoutAFileOfRatesTheFirstLearntRateMakesOne) {
    std::filesystem::remove(root.host.temp_root().at(kRates));
    set(kHeader.box22_currency_code, "003");
    set(kHeader.box23_contract_rate, "1.25");
    leave(LeaveAction::contract_rate);
    // The new file still begins with the six characters of the date, left blank, so that its
    // entries start at the same place as in a file that has a date.
    EXPECT_EQ(rates(),
              "      "
              "0031.25    ");
}

TEST_F(PaymentEditing, DollarAndEcuRatesGoToTheirPlaces) {
    set(kHeader.box23_dollar_rate, "1.99");
    // These two fields have no currency code of their own: the dollar rate is stored under 001 and
    // the ECU rate under 002.
    leave(LeaveAction::dollar_rate);
    set(kHeader.ecu_rate, "2.49");
    leave(LeaveAction::ecu_rate);
    EXPECT_EQ(rates(),
              "150396"
              "0011.99    "
              "0022.49    "
              "0031.20    ");
    // The costs currency is looked up and learnt alike.
    set(kHeader.costs_currency_code, "002");
    // Finds the 2.49 learnt a moment ago, so a lookup has to see rates added since the form was
    // opened.
    leave(LeaveAction::costs_currency);
    EXPECT_EQ(get(kHeader.costs_rate), "2.49    ");
    set(kHeader.costs_rate, "2.60");
    leave(LeaveAction::costs_rate);
    EXPECT_EQ(rates(),
              "150396"
              "0011.99    "
              "0022.60    "
              "0031.20    ");
}

TEST_F(PaymentEditing, ALeftRateRecalculatesTheDeclaration) {
    set(kHeader.costs_rate, "1.00");
    set(kHeader.transport_insurance, "100.00");
    set(kHeader.box22_currency_code, "000");
    // The action names the currency field, yet it recalculates the costs as well: 100.00 at rate
    // 1.00 gives 100.00 in national currency.
    leave(LeaveAction::contract_currency);
    EXPECT_EQ(get(kHeader.additional_costs_national), "100.00      ");
    EXPECT_EQ(cp866::decode(
                  field_text(session.declaration.work_item, kGoodsItem.transport_insurance_share)),
              "            ");  // no weights: no share for item 1 ...
    // Item 2 is read from the list because item 1 is current and lives in work_item. Nothing was
    // given to item 1, so the rest is the full 100.00.
    EXPECT_EQ(cp866::decode(field_text(session.declaration.items.take(2),
                                       kGoodsItem.transport_insurance_share)),
              "100.00      ");  // ... and the last takes the rest
}

TEST_F(PaymentEditing, WeightsEditedInTheSummaryCountInTheShares) {
    set(kHeader.costs_rate, "1");
    set(kHeader.transport_insurance, "100.00");
    form.screen = 2;
    root.host.queue_edit({std::nullopt, key::Tab});  // value
    root.host.queue_edit({std::nullopt, key::Tab});  // packages
    root.host.queue_edit({std::nullopt, key::Tab});  // net
    // Down stays in the gross weight column and moves to the next item, so the next edit is the
    // gross weight of item 2.
    root.host.queue_edit({cp("142"), key::Down});    // gross of item 1
    root.host.queue_edit({cp("426"), key::Esc});     // gross of item 2
    editor::show_goods_summary(form);
    auto& d = session.declaration;
    // Either item may be current once the summary closes. The current one has to be read from
    // work_item, as its copy in the list may be out of date.
    const auto first = d.current_item == 1 ? d.work_item : d.items.take(1);
    const auto second = d.current_item == 2 ? d.work_item : d.items.take(2);
    EXPECT_EQ(cp866::decode(field_text(first, kGoodsItem.box35_gross_weight)), "142.000   ");
    // Totals are kept in thousandths without a decimal point: 142.000 + 426.000 = 568.000 is
    // written as 568000. Item 1 therefore bears 142 / 568, a quarter of the 100.00, and item 2 the
    // other 75.00.
    EXPECT_EQ(get(kHeader.gross_weight_total), "568000    ");
    EXPECT_EQ(cp866::decode(field_text(first, kGoodsItem.transport_insurance_share)),
              "25.00       ");
    EXPECT_EQ(cp866::decode(field_text(second, kGoodsItem.transport_insurance_share)),
              "75.00       ");
}

TEST_F(PaymentEditing, AWeightLeftOnTheGoodsScreenIsPaddedLeftAligned) {
    put_field(session.declaration.work_item, kGoodsItem.box35_gross_weight, cp("  12.5"));
    put_field(session.declaration.work_item, kGoodsItem.box38_net_weight, cp("10"));
    // The gross weight loses its leading blanks and gets three decimals. The net weight 10 enters
    // the total as 10000 thousandths, and the blank weight of item 2 adds nothing.
    leave(LeaveAction::weight);
    EXPECT_EQ(
        cp866::decode(field_text(session.declaration.work_item, kGoodsItem.box35_gross_weight)),
        "12.500    ");
    EXPECT_EQ(get(kHeader.net_weight_total), "10000     ");
}

}  // namespace
}  // namespace gtd::test
