// The number and order of goods items: box 5 adding and dropping items (and running out of
// memory), the jump window of Ctrl-F4 and the deletion of Ctrl-F7.
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "programs/declar/form_editor.hpp"
#include "programs/declar/goods_items.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;
namespace mark = formats::field_mark;

// Screen 1's descriptor of box 3 (the sheets).
std::size_t box3_descriptor() {
    // Found by record and offset, so the tests do not depend on box 3's place in the list. When no
    // field matches, the size of the list is returned, which is not a valid index.
    const auto fields = formats::screen_fields(1);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].record == formats::RecordKind::header &&
            fields[i].offset == kHeader.box3_sheets.offset)
            return i;
    return fields.size();
}
// Looked up once before the tests run, and used as the index into the marks of screen 1.
const std::size_t kBox3 = box3_descriptor();

std::string text_of(ByteSpan bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Holds a declaration whose items can be told apart after they move: the description keeps the
// number an item began with, while box 32 shows its present one.
struct GoodsItemsTest : testing::Test {
    void SetUp() override { prepare(session, root); }
    // The declaration of n items, item k's description starting with its number; item
    // `current` shown on the goods screen.
    void hold_items(std::uint16_t n, std::uint16_t current) {
        // Loads a new declaration over the one held, so a loop over cases can call this again and
        // start from n fresh items.
        ASSERT_TRUE(session.declaration.take_declaration(sealed_declaration(n), current));
        for (std::uint16_t k = 1; k <= n; ++k) {
            auto item = session.declaration.items.take(k);
            put_field(item, kGoodsItem.box31_description, cp("item " + std::to_string(k)));
            session.declaration.items.store(k, item);
        }
        // Read back after the descriptions are stored, otherwise the current item would lack its
        // own.
        session.declaration.work_item = session.declaration.items.take(current);
        // Box 5 has to agree with the number of items, as it would on a form the operator has
        // opened.
        put_field(session.declaration.header, kHeader.box5_items, cp(std::to_string(n)));
        form.screen = 2;
    }
    // Takes the current item from the work item, since its stored block may be older, and the
    // others from their blocks.
    std::string number_of(std::uint16_t k) {
        auto item = k == session.declaration.current_item ? session.declaration.work_item
                                                          : session.declaration.items.take(k);
        return text_of(field_bytes(item, kGoodsItem.box32_item_number));
    }
    // Six characters are enough for "item " and one digit, so this serves items 1 to 9.
    std::string description_of(std::uint16_t k) {
        auto item = k == session.declaration.current_item ? session.declaration.work_item
                                                          : session.declaration.items.take(k);
        return text_of(field_bytes(item, kGoodsItem.box31_description).first(6));
    }
    std::string header(Field<kHeaderSize> f) {
        return text_of(field_bytes(session.declaration.header, f));
    }
    // The count is changed by what stands in box 5 of the header, so the typed text goes there
    // before the call.
    void type_box5(std::string_view typed) {
        put_field(session.declaration.header, kHeader.box5_items, cp(typed));
        editor::change_goods_item_count(form);
    }
    EditorRoot root;
    editor::EditorSession session{root.host};
    editor::FormEditor form{session};
};

// The first sheet holds one item and each further sheet three. Five items need 1 + 2 = 3 sheets;
// for 26 the other 25 take 9 more, making 10; for 99 the other 98 take 33 more, making 34. The
// result has two characters, with a space for a leading zero.
TEST_F(GoodsItemsTest, SheetsFollowTheItemsWithTheLeadingZeroBlanked) {
    struct Case {
        std::uint16_t items;
        std::string_view sheets;
    } cases[] = {{1, " 1"}, {2, " 2"}, {4, " 2"}, {5, " 3"}, {26, "10"}, {99, "34"}};
    for (const auto& c : cases)
        EXPECT_EQ(text_of(editor::sheets_for(c.items)), c.sheets) << c.items;
}

TEST_F(GoodsItemsTest, Box5AddsBlankNumberedItemsAndBox3FollowsWhenComputed) {
    // The mark decides who owns box 3: only while it is computed may the new count write the
    // sheets.
    form.marks[0][kBox3].mark = mark::computed;
    type_box5("4");
    ASSERT_EQ(session.declaration.items.count(), 4);
    EXPECT_EQ(session.declaration.current_item, 1);
    for (std::uint16_t k = 2; k <= 4; ++k) {
        auto item = session.declaration.items.take(k);
        // Box 32 is set to the right of its three characters, whereas box 5 is written from the
        // left.
        EXPECT_EQ(number_of(k), "  " + std::to_string(k));
        // Once the number is blanked the whole record must equal a blank one, which shows that
        // nothing else was written to a new item.
        blank_field(item, kGoodsItem.box32_item_number);
        GoodsItemRecord blank;
        blank_record(blank);
        EXPECT_EQ(item, blank) << k;
    }
    EXPECT_EQ(header(kHeader.box3_sheets), " 2");

    // Where the operator fills box 3 it stays as typed.
    form.marks[0][kBox3].mark = mark::editable;
    put_field(session.declaration.header, kHeader.box3_sheets, cp("7"));
    // Nine items would need 4 sheets, so the 7 that remains shows box 3 was not computed.
    type_box5("9");
    EXPECT_EQ(session.declaration.items.count(), 9);
    EXPECT_EQ(header(kHeader.box3_sheets), "7 ");
}

// A refused entry changes no item, and box 5 is written anew from the real count. "100" fits the
// box's three characters but is above the limit of 99.
TEST_F(GoodsItemsTest, Box5OutsideOneToNinetyNineShowsTheCountAgain) {
    hold_items(3, 1);
    for (std::string_view typed : {"0", "100", "   ", "x"}) {
        type_box5(typed);
        EXPECT_EQ(session.declaration.items.count(), 3) << typed;
        EXPECT_EQ(header(kHeader.box5_items), "3  ") << typed;
    }
}

// Item 3 is current and is among those dropped, so the current number has to move back to 2.
TEST_F(GoodsItemsTest, Box5DropsTheItemsBehindAndTheLastKeptBecomesCurrent) {
    hold_items(4, 3);
    std::uint16_t free_before = 0;
    (void)root.host.dos().arena.allocate(0xFFFF,
                                         &free_before);  // asks only for the largest free block
    type_box5("2");
    ASSERT_EQ(session.declaration.items.count(), 2);
    EXPECT_EQ(session.declaration.current_item, 2);
    // The work item must be loaded anew as well; otherwise it would still hold the dropped item 3
    // under number 2.
    EXPECT_EQ(description_of(2), "item 2");
    std::uint16_t free_after = 0;
    (void)root.host.dos().arena.allocate(0xFFFF,
                                         &free_after);  // asks only for the largest free block
    EXPECT_GT(free_after, free_before);                 // the dropped blocks went back to DOS
}

// Adding several items is all or nothing: when a later block cannot be had, those already made are
// given back, one message is shown and box 5 returns to the old count.
TEST_F(GoodsItemsTest, WithoutMemoryForTheNewItemsTheDeclarationStaysAsItWas) {
    hold_items(2, 1);
    auto& arena = root.host.dos().arena;
    std::uint16_t largest = 0;
    (void)arena.allocate(0xFFFF, &largest);  // asks only for the largest free block
    // Room for one more item block, not for two.
    const std::uint16_t room = formats::GoodsItemBlocks::kBlockParagraphs + 8;
    // A DOS block costs one more paragraph for its control block. Taking largest - room - 1
    // therefore leaves exactly room paragraphs free: one item block and 8 paragraphs over.
    ASSERT_TRUE(arena.allocate(static_cast<std::uint16_t>(largest - room - 1)).ok());
    std::uint16_t free_before = 0;
    (void)arena.allocate(0xFFFF, &free_before);  // asks only for the largest free block

    // From two items to four takes two new blocks. The one for item 3 fits, the one for item 4
    // does not.
    type_box5("4");
    EXPECT_EQ(session.declaration.items.count(), 2);
    EXPECT_EQ(header(kHeader.box5_items), "2  ");
    EXPECT_EQ(description_of(1), "item 1");
    EXPECT_EQ(description_of(2), "item 2");
    ASSERT_EQ(root.host.messages.size(), 1u);
    EXPECT_EQ(root.host.messages[0], cp(" Недостаточно памяти для нового товара "));
    std::uint16_t free_after = 0;
    (void)arena.allocate(0xFFFF, &free_after);  // asks only for the largest free block
    EXPECT_EQ(free_after, free_before);         // the block made for item 3 was given back

    type_box5("3");  // one more still fits
    EXPECT_EQ(session.declaration.items.count(), 3);
}

// Deleting closes the gap: the items behind move up by one and are numbered again. The place stays
// where it was unless it was the last, in which case the new last item becomes current. No and Esc
// both leave everything as it was.
TEST_F(GoodsItemsTest, DeletingAsksThenRenumbersAndKeepsThePlace) {
    struct Case {
        std::uint16_t current;
        std::uint16_t answer;
        std::uint16_t count_after, current_after;
        // The digits are the numbers the items began with: "13" after deleting item 2 means that
        // the old item 3 now stands second.
        std::string_view descriptions;  // of the items left, in order
    } cases[] = {
        {2, answer::yes, 2, 2, "13"},  // item 3 moves up to be item 2, and is current
        {3, answer::yes, 2, 2, "12"},  // the last one deleted: the one before is current
        {1, answer::yes, 2, 1, "23"},     {2, answer::no, 3, 2, "123"},
        {2, answer::escape, 3, 2, "123"},
    };
    for (const auto& c : cases) {
        hold_items(3, c.current);
        // Loading a new declaration does not empty the host's record of questions, so it is
        // cleared for the count below.
        root.host.questions.clear();
        root.host.queue_answer(c.answer);
        editor::delete_goods_item(form);
        ASSERT_EQ(root.host.questions.size(), 1u);
        EXPECT_EQ(root.host.questions[0], cp("Вы действительно хотите удалить этот товар?"));
        // Stops the test if the count is wrong, since the loop below takes items by number up to
        // it.
        ASSERT_EQ(session.declaration.items.count(), c.count_after) << c.current;
        EXPECT_EQ(session.declaration.current_item, c.current_after) << c.current;
        for (std::uint16_t k = 1; k <= c.count_after; ++k) {
            EXPECT_EQ(number_of(k), "  " + std::to_string(k)) << c.current;
            // The number is the new one and the text the old: with item 2 of three deleted, item 2
            // reads "  2" but "item 3".
            EXPECT_EQ(description_of(k), "item " + std::string(1, c.descriptions[k - 1u]))
                << c.current << " " << k;
        }
        EXPECT_EQ(header(kHeader.box5_items), std::to_string(c.count_after) + "  ");
        if (c.answer == answer::yes) {
            EXPECT_EQ(header(kHeader.box3_sheets), " 2");
        }
    }
}

// Each call breaks one condition alone: first a single item on the goods screen, then two items on
// screen 1. In both cases not even the question is asked.
TEST_F(GoodsItemsTest, DeletingNeedsTheGoodsScreenAndTwoItems) {
    hold_items(1, 1);
    editor::delete_goods_item(form);
    hold_items(2, 1);
    form.screen = 1;
    editor::delete_goods_item(form);
    EXPECT_TRUE(root.host.questions.empty());
    EXPECT_EQ(session.declaration.items.count(), 2);
}

// At most two characters are read as the number. A leading space is passed over and a letter ends
// it, so " 2" gives 2 and "03x" gives 3. Zero, a blank entry, a number beyond the items and Esc
// change nothing.
TEST_F(GoodsItemsTest, JumpShowsTheTypedItemAndIgnoresNumbersOutsideTheDeclaration) {
    struct Case {
        std::string_view typed;
        key::Code key;
        std::uint16_t current_after;
    } cases[] = {
        {"3", key::Enter, 3},   {" 2", key::Enter, 2}, {"03x", key::Enter, 3},
        {"123", key::Enter, 1},  // the first two digits: 12, beyond the items
        {"4", key::Enter, 1},   {"0", key::Enter, 1},  {"", key::Enter, 1},
        {"2", key::Esc, 1},
    };
    for (const auto& c : cases) {
        hold_items(3, 1);
        // Starting from screen 1 makes a jump visible: a successful one turns to the goods screen,
        // a refused one leaves screen 1 showing.
        form.screen = 1;
        root.host.opened_windows.clear();
        root.host.queue_edit({cp(c.typed), c.key});
        editor::jump_to_goods_item(form);
        ASSERT_EQ(root.host.opened_windows.size(), 1u) << c.typed;
        EXPECT_EQ(root.host.opened_windows[0], (Rect{5, 18, 25, 20}));
        EXPECT_EQ(session.declaration.current_item, c.current_after) << c.typed;
        EXPECT_EQ(description_of(c.current_after), "item " + std::to_string(c.current_after));
        // In these cases item 1 remains current only when the jump was refused, so the item alone
        // tells which screen to expect.
        EXPECT_EQ(form.screen, c.current_after == 1 ? 1 : 2) << c.typed;
    }
    // Box 37 can be edited on item 1 only.
    hold_items(3, 3);
    root.host.queue_edit({cp("1"), key::Enter});
    editor::jump_to_goods_item(form);
    EXPECT_EQ(session.declaration.current_item, 1);
    // The goods screen is the second, hence marks[1]. Coming from item 3, the jump has to open box
    // 37 for editing along with showing the item.
    EXPECT_EQ(form.marks[1][15].mark, mark::editable);
}

// The fixture's declaration has one item, so there is nowhere to jump to and the operator is not
// asked for a number.
TEST_F(GoodsItemsTest, JumpWithOneItemOpensNothing) {
    editor::jump_to_goods_item(form);
    EXPECT_TRUE(root.host.opened_windows.empty());
    EXPECT_TRUE(root.host.field_edits.empty());
}

}  // namespace
}  // namespace gtd::test
