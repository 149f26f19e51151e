// The summary of goods items: its window for few and many items, the figures edited in place
// and stored in their items, moving among items and cells, and the ways out of it.
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "platform/text/cp866.hpp"
#include "programs/declar/form_editor.hpp"
#include "programs/declar/goods_summary.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;
namespace mark = formats::field_mark;

// The bytes stay in code page 866, so Cyrillic text to compare with must go through cp first.
std::string text_of(ByteSpan bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Lets the summary run against a host that plays back queued keys and records windows, titles and
// edits. The session refers to the root's host and the form to the session, so the three members
// must stay in this order.
struct SummaryTest : testing::Test {
    void SetUp() override { prepare(session, root); }
    // Loads n items, empties the figures and the description the summary can edit, and gives each
    // item a code ending in its own number, such as 8401.10.007 for item 7. A test then finds only
    // the figures it typed itself.
    void hold_items(std::uint16_t n, std::uint16_t current, int screen = 2) {
        ASSERT_TRUE(session.declaration.take_declaration(sealed_declaration(n, ' '), current));
        for (std::uint16_t k = 1; k <= n; ++k) {
            auto item = session.declaration.items.take(k);
            for (auto f : {kGoodsItem.box42_invoice_value, kGoodsItem.box31_packages,
                           kGoodsItem.box38_net_weight, kGoodsItem.box35_gross_weight,
                           kGoodsItem.box31_description})
                blank_field(item, f);
            put_field(item, kGoodsItem.box33_code, cp("8401.10.00" + std::to_string(k)));
            // The item changed above is a local copy; without storing it the block would keep the
            // old figures.
            session.declaration.items.store(k, item);
        }
        // Taken again after the loop, because the work item still holds the current item as it was
        // before the blanking.
        session.declaration.work_item = session.declaration.items.take(current);
        form.screen = screen;
    }
    // The current item is edited in the work item and its block may be behind, so the block is
    // read for the others only.
    GoodsItemRecord item(std::uint16_t k) {
        return k == session.declaration.current_item ? session.declaration.work_item
                                                     : session.declaration.items.take(k);
    }
    std::string field(std::uint16_t k, Field<kGoodsItemSize> f) {
        return text_of(field_bytes(item(k), f));
    }
    // A screen row as code page 866 text.
    std::string row(int r) {
        std::string line;
        for (int c = 0; c < 80; ++c)
            line.push_back(static_cast<char>(root.host.video().at(c, r).ch));
        return line;
    }
    EditorRoot root;
    editor::EditorSession session{root.host};
    editor::FormEditor form{session};
};

// Up to five items each add one row: bottom minus top is 15, 16, 17 and 18 for 2, 3, 4 and 5
// items, and 99 items get no more than 5 do. Top plus bottom stays at 22 or 23, which keeps the
// window centred to within half a row.
TEST(GoodsSummaryWindow, FewerThanFiveItemsMakeItShorterAndItStaysCentred) {
    struct Case {
        std::uint16_t items;
        Rect window;
    } cases[] = {
        {2, {8, 4, 72, 19}}, {3, {8, 3, 72, 19}},  {4, {8, 3, 72, 20}},
        {5, {8, 2, 72, 20}}, {99, {8, 2, 72, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor::goods_summary_window(c.items), c.window) << c.items;
}

// The fixture starts with one item, so hold_items is not called here.
TEST_F(SummaryTest, WithOneItemNothingOpens) {
    editor::show_goods_summary(form);
    EXPECT_TRUE(root.host.opened_windows.empty());
    EXPECT_TRUE(root.host.field_edits.empty());
}

TEST_F(SummaryTest, ShowsTheItemsTheCurrencyAndTheTotalsInKilograms) {
    hold_items(2, 1);
    put_field(session.declaration.header, kHeader.box22_currency_letters, cp("USD"));
    // The totals are digits without a point whose last three are the decimals: 1500500 is shown as
    // 1500.500 and 42 as 0.042. The contract value carries its own point and is shown as it
    // stands.
    put_field(session.declaration.header, kHeader.net_weight_total, cp("   1500500"));
    put_field(session.declaration.header, kHeader.gross_weight_total, cp("        42"));
    put_field(session.declaration.header, kHeader.box22_contract_value, cp("    12345.67"));
    std::string heading, first_item, second_item, totals;
    // The rows are read while the first cell waits for input, when the table is drawn and its
    // window still open. For two items the top is 4, so the heading is on row 5, the items on 7
    // and 8, the totals on 10.
    root.host.on_edit_field = [&](const FieldEdit&) -> std::optional<FieldEditEnd> {
        heading = row(5), first_item = row(7), second_item = row(8), totals = row(10);
        return FieldEditEnd{key::Esc, false};
    };
    editor::show_goods_summary(form);
    ASSERT_EQ(root.host.titles.size(), 1u);
    EXPECT_EQ(root.host.titles[0], cp(" С В О Д К А  П О  Т О В А Р А М "));
    EXPECT_NE(heading.find(text_of(cp("Стоимость (USD)"))), std::string::npos) << heading;
    // The literal is split after \xB3, the vertical line of code page 866, because a hex escape
    // would swallow the digits that follow it.
    EXPECT_NE(first_item.find("  1 \xB3"
                              "8401.10.001"),
              std::string::npos)
        << first_item;
    EXPECT_NE(second_item.find("  2 \xB3"
                               "8401.10.002"),
              std::string::npos)
        << second_item;
    EXPECT_NE(totals.find("1500.500"), std::string::npos) << totals;
    EXPECT_NE(totals.find("0.042"), std::string::npos) << totals;
    EXPECT_NE(totals.find("12345.67"), std::string::npos) << totals;
}

TEST_F(SummaryTest, CellsAreEditedInPlaceAndStoredAndTheItemBeforeComesBack) {
    hold_items(3, 1);
    // Each entry answers one cell. The route is value and packages of item 1, then packages, net
    // weight, gross weight and net weight again of item 2: six edits in all. An entry without text
    // leaves the cell unchanged.
    root.host.queue_edit({cp("100"), key::Tab});      // item 1, value; on to packages
    root.host.queue_edit({std::nullopt, key::Down});  // item 2, packages
    root.host.queue_edit({cp("5"), key::Enter});      // on to the net weight
    root.host.queue_edit({cp("12.5"), key::Right});   // on to the gross weight
    root.host.queue_edit({cp("7"), key::ShiftTab});   // back to the net weight
    root.host.queue_edit({std::nullopt, key::Esc});
    editor::show_goods_summary(form);

    // The cursor ended on item 2, yet Esc brings back the item that was current when the summary
    // opened.
    EXPECT_EQ(session.declaration.current_item, 1);
    EXPECT_EQ(field(1, kGoodsItem.box42_invoice_value), "100         ");
    EXPECT_EQ(field(2, kGoodsItem.box31_packages), "5     ");
    EXPECT_EQ(field(2, kGoodsItem.box38_net_weight), "12.500    ");  // three decimals
    EXPECT_EQ(field(2, kGoodsItem.box35_gross_weight), "7.000     ");
    EXPECT_TRUE(field_is_blank(item(3), kGoodsItem.box38_net_weight));  // blank stays blank
    ASSERT_EQ(root.host.field_edits.size(), 6u);
    // The cells stand in their columns, on the rows of their items.
    EXPECT_EQ(root.host.field_edits[1].column, 44);
    EXPECT_EQ(root.host.field_edits[2].column, 44);
    EXPECT_EQ(root.host.field_edits[2].row, root.host.field_edits[1].row + 1);
    // Packages stand at column 44, net weight at 51 and gross weight at 62, so the columns show
    // where each key led.
    EXPECT_EQ(root.host.field_edits[3].column, 51);
    EXPECT_EQ(root.host.field_edits[4].column, 62);
    EXPECT_EQ(root.host.field_edits[5].column, 51);
    EXPECT_EQ(form.screen, 2);
}

// Unlike Esc, F9 does not return to the earlier item: it keeps the row's item as current and turns
// from screen 1 to the goods screen.
TEST_F(SummaryTest, F9ShowsTheRowsItemOnTheGoodsScreen) {
    hold_items(3, 1, 1);
    root.host.queue_edit({std::nullopt, key::PgDn});  // three rows: to the last item
    root.host.queue_edit({std::nullopt, key::F9});
    editor::show_goods_summary(form);
    EXPECT_EQ(session.declaration.current_item, 3);
    EXPECT_EQ(form.screen, 2);
    EXPECT_EQ(form.marks[1][15].mark, mark::computed);  // box 37 is item 1's
}

TEST_F(SummaryTest, AClickOnACellMakesItCurrentAndTheRowsScrollPastFive) {
    hold_items(7, 1);
    const Rect w = editor::goods_summary_window(7);
    const int first_row = w.top + 3;
    // For seven items the top is 2, so the first row is 5 and this click falls on row 7, item 3.
    // Column 65 lies inside the gross weight cell, which begins at 62.
    root.host.queue_click(65, first_row + 2);  // item 3, gross weight
    // The hook declines cells outside column 62, so the digit is typed only once the click has
    // brought the cursor to the gross weight.
    root.host.on_edit_field = [](const FieldEdit& edit) -> std::optional<FieldEditEnd> {
        if (edit.column != 62) return std::nullopt;
        edit.text[0] = '2';
        return FieldEditEnd{key::Esc, false};
    };
    editor::show_goods_summary(form);
    // Taken off so that the second run is answered by the queued keys.
    root.host.on_edit_field = nullptr;
    EXPECT_EQ(field(3, kGoodsItem.box35_gross_weight), "2.000     ");

    // Down past the fifth row scrolls: item 6 is edited on the last row.
    root.host.field_edits.clear();
    // Esc left item 1 current, so five times Down leads to item 6. With five rows the table then
    // shows items 2 to 6, and the sixth edit is on the last row.
    for (int i = 0; i < 5; ++i) root.host.queue_edit({std::nullopt, key::Down});
    root.host.queue_edit({std::nullopt, key::Esc});
    editor::show_goods_summary(form);
    ASSERT_EQ(root.host.field_edits.size(), 6u);
    EXPECT_EQ(root.host.field_edits[5].row, first_row + 4);
}

TEST_F(SummaryTest, ItOpensOnTheCurrentItemAndPagesHoldTheRowsFull) {
    hold_items(9, 7);
    const int first_row = editor::goods_summary_window(9).top + 3;
    // Item 7 on the last row, items 3 to 6 above it; PgDn to the last item (on the last row),
    // PgUp five items back (row 0 shows item 4), Up once more scrolls one row.
    for (key::Code k : {key::PgDn, key::PgUp, key::Up, key::Esc})
        root.host.queue_edit({std::nullopt, k});
    editor::show_goods_summary(form);
    ASSERT_EQ(root.host.field_edits.size(), 4u);
    // Each entry is the row on which an edit opened, before its key took effect. With the first
    // row at 5 these are 9, 9, 5 and 5, for items 7, 9, 4 and 3.
    const int rows[] = {first_row + 4, first_row + 4, first_row, first_row};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(root.host.field_edits[i].row, rows[i]) << i;
}

TEST_F(SummaryTest, F3EditsTheDescriptionUntilF4AndEscLeavesTheWholeSummary) {
    hold_items(2, 2);
    root.host.queue_edit({std::nullopt, key::F3});
    root.host.queue_edit({cp("Станки токарные"), key::F4});  // stored, back to the table
    root.host.queue_edit({std::nullopt, key::Up});
    root.host.queue_edit({std::nullopt, key::F3});
    root.host.queue_edit({std::nullopt, key::Esc});
    editor::show_goods_summary(form);
    // The five edits are a cell, the description, two cells and the description again. No cell
    // follows the last one, which shows that Esc there ends the summary and not just the
    // description.
    ASSERT_EQ(root.host.field_edits.size(), 5u);
    EXPECT_EQ(root.host.field_edits[1].lines, 7);
    EXPECT_EQ(root.host.field_edits[1].width, 40);
    EXPECT_EQ(text_of(field_bytes(item(2), kGoodsItem.box31_description).first(30)),
              text_of(cp("Станки токарные", 30)));
    // Up had moved to item 1 before Esc, and item 2 is current again.
    EXPECT_EQ(session.declaration.current_item, 2);
    // The description is edited without opening a window of its own.
    EXPECT_TRUE(root.host.opened_windows.size() == 1u);
}

}  // namespace
}  // namespace gtd::test
