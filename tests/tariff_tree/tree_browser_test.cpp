/*
 * Drives a TreeBrowser over nomenclature files written to a fake host's temporary root, and checks
 * the helpers that parse jump codes and fold search text. The fixture writes and opens the files
 * first; browser() then builds and starts the browser on them. Tests move it with keys, jumps or
 * queued clicks and compare its depth, current entry and first shown entry, and in places the
 * screen cells or the messages the host recorded. Two derived fixtures swap in generated trees,
 * one with a long list and one with entries of several lines.
 */
#include "tariff_tree/tree_browser.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "formats/goods_code.hpp"
#include "support/tariff_host.hpp"
#include "tariff_tree/text_scan.hpp"
#include "tariff_tree/tree_texts.hpp"

namespace gtd::tariff {
namespace {

using formats::test::code9;
using test::text;

// The code keeps its padding, so a subheading compares as "847130   ", nine characters with the
// blanks; no record gives "none".
std::string code_of(const std::optional<formats::NomenclatureRecord>& r) {
    if (!r) return "none";
    const auto code = formats::record_code(*r);
    return {code.begin(), code.end()};
}

class TreeBrowserTest : public testing::Test {
  protected:
    // Tests of the plain fixture get the small tree; derived fixtures pass their own nodes. The
    // files are written before they are opened, and EXPECT is used because gtest's ASSERT macros
    // cannot return from a constructor.
    explicit TreeBrowserTest(
        std::vector<formats::NomenclatureNode> nodes = formats::test::small_tree()) {
        test::write_tree(host, nodes);
        EXPECT_EQ(files.open(test::kPaths), formats::NomenclatureFiles::Opened::ok);
    }
    // Builds the browser anew on each call, so a reference from an earlier call dies with it.
    // Descriptions are collected only on request; otherwise the settings carry an empty buffer.
    // The first rectangle is the list window: its border is on rows 5 and 20, which leaves rows 6
    // to 19, 14 in all, for entries.
    TreeBrowser& browser(bool collect = false) {
        BrowserSettings settings{{2, 5, 77, 20}, {33, 19, 70, 21}, {}, 0x1E, 0x70, {}};
        if (collect) settings.description_buffer = descriptions;
        tree.emplace(host, files, settings);
        EXPECT_TRUE(tree->start());
        return *tree;
    }
    // Line n of the description buffer without its trailing blanks.
    std::vector<std::uint8_t> description_line(int n) const {
        auto line = std::span(descriptions).subspan(static_cast<std::size_t>(n) * 66, 66);
        std::vector<std::uint8_t> bytes(line.begin(), line.end());
        while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
        return bytes;
    }
    test::FakeHost host;
    // Bound to the host's file layer, so host must stay declared above it; the browser, which uses
    // both, comes last and is destroyed first.
    formats::NomenclatureFiles files{host.dos().files};
    std::array<std::uint8_t, 4096> descriptions{};
    std::optional<TreeBrowser> tree;
};

TEST_F(TreeBrowserTest, DescriptionsOfHeadingsAndDeeperAreCollectedAndRemovedOnTheWayUp) {
    // The array starts as zeros and description_line strips only blanks, so without this fill an
    // unused line would not read as empty.
    descriptions.fill(' ');
    TreeBrowser& b = browser(true);
    b.handle_key(key::Down);                               // section 16
    for (int i = 0; i < 4; ++i) b.handle_key(key::Enter);  // section, chapter, heading, 847130
    EXPECT_EQ(code_of(b.current_record()), "847130000");
    EXPECT_EQ(description_line(0), text("Вычислительные машины и их блоки"));
    EXPECT_EQ(description_line(1), text("- портативные, массой не более 10 кг"));
    EXPECT_TRUE(description_line(2).empty());
    EXPECT_EQ(b.handle_key(key::Down), Outcome::stay);
    EXPECT_EQ(b.handle_key(key::Enter), Outcome::leaf);  // the two-line item 847130100
    EXPECT_EQ(description_line(2), text("-- блокноты"));
    EXPECT_EQ(description_line(3), text("   с батарейным питанием"));
    // Going up from a leaf clears its two lines but stays in the same list with the item current;
    // the Esc after it leaves that list.
    b.go_up();
    EXPECT_EQ(code_of(b.current_record()), "847130100");
    EXPECT_TRUE(description_line(2).empty());
    EXPECT_TRUE(description_line(3).empty());
    b.handle_key(key::Esc);
    EXPECT_TRUE(description_line(1).empty());
    EXPECT_FALSE(description_line(0).empty());
    EXPECT_EQ(code_of(b.current_record()), "847130   ");
    b.handle_key(key::Left);
    b.handle_key(key::Left);
    b.handle_key(key::Esc);
    EXPECT_TRUE(description_line(0).empty());
    EXPECT_EQ(b.depth(), 0);
    EXPECT_EQ(b.handle_key(key::Esc), Outcome::root_escape);
    // Climbing back to the root does not reset the last item descended into.
    EXPECT_EQ(code_of(b.last_descended()), "847130100");
}

TEST_F(TreeBrowserTest, JumpsStopWhereTheTargetRunsOutOrBesideAMissingCode) {
    struct Case {
        const char* typed;
        int depth;
        std::string current;
    } cases[] = {
        {"8471", 2, "8471     "},
        {"84.71.30.100", 4, "847130100"},
        {"847130100", 4, "847130100"},
        {"847130500", 4, "847130000"},  // all items score alike: the list from its first entry
        {"847200001", 4, "847200000"},  // the one item is a leaf: it stays current
        {"0101", 1, "01       "},       // the chapter has no headings
    };
    TreeBrowser& b = browser();
    // The cases share one browser, so each jump starts from wherever the one before it ended and
    // must not depend on that position.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto target = jump_target(
            std::span(reinterpret_cast<const std::uint8_t*>(c.typed), std::strlen(c.typed)));
        ASSERT_TRUE(target);
        b.jump_to_key(*target);
        EXPECT_EQ(b.depth(), c.depth);
        EXPECT_EQ(code_of(b.current_record()), c.current);
        // A jump puts the entry it finds at the top of the window.
        EXPECT_EQ(b.first_shown(), b.current());
    }
    EXPECT_TRUE(host.tools.empty());
}

// A key is the two-digit section followed by nine code characters, padded with blanks. Points are
// dropped and digits past the ninth ignored: 2709000000000 gives 05 and 270900000. A chapter that
// belongs to no section, or is not a number, gives no key.
TEST(JumpTarget, TheSectionComesFromTheChapter) {
    struct Case {
        const char* typed;
        std::optional<std::string> key;
    } cases[] = {
        {"8471         ", "168471     "}, {"84.71.30.000 ", "16847130000"},
        {"01           ", "0101       "}, {"98           ", "2298       "},
        {"00           ", std::nullopt},  {"x1           ", std::nullopt},
        {"2709000000000", "05270900000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The span takes 13 bytes whatever the literal holds, so each typed text must be padded to
        // 13 characters.
        auto target = jump_target(std::span(reinterpret_cast<const std::uint8_t*>(c.typed), 13));
        // Stops the test on a mismatch, so c.key holds a value whenever target does.
        ASSERT_EQ(target.has_value(), c.key.has_value());
        if (target) {
            EXPECT_EQ(std::string(target->begin(), target->end()), *c.key);
        }
    }
}

// A single branch down to 847130 with 150 one-line items under it, codes 847130000 to 847130149.
// Entries count from 1, so entry n has the code ending in n - 1.
class LongListTest : public TreeBrowserTest {
  protected:
    static std::vector<formats::NomenclatureNode> nodes() {
        std::vector<formats::NomenclatureNode> n = {{0, 16, code9(""), {text("РАЗДЕЛ")}},
                                                    {1, 16, code9("84"), {text("Глава")}},
                                                    {2, 16, code9("8471"), {text("Позиция")}},
                                                    {3, 16, code9("847130"), {text("Субпозиция")}}};
        for (int i = 0; i < 150; ++i) {
            // Nine digits and the terminator fill the array exactly, so i must stay below 1000.
            char code[10];
            std::snprintf(code, sizeof code, "847130%03d", i);
            n.push_back({4, 16, code9(code), {text("Товар")}});
        }
        return n;
    }
    // nodes() runs before the base class is constructed, which is why it is static and touches no
    // member.
    LongListTest() : TreeBrowserTest(nodes()) {}
};

TEST_F(LongListTest, EveryEntryOfALongListIsScored) {
    TreeBrowser& b = browser();
    // The target is the very last item, so a scoring loop that stopped early would settle on
    // another entry.
    b.jump_to_key(*jump_target(text("847130149    ")));
    EXPECT_EQ(b.current(), 150);
    EXPECT_EQ(code_of(b.current_record()), "847130149");
}

TEST_F(LongListTest, PagesMoveByWhatTheWindowHolds) {
    TreeBrowser& b = browser();
    b.jump_to_key(*jump_target(text("847130000    ")));
    ASSERT_EQ(b.current(), 1);
    b.handle_key(key::PgUp);
    EXPECT_EQ(b.first_shown(), 1);
    EXPECT_EQ(b.current(), 1);
    b.handle_key(key::PgDn);  // 14 one-line entries fit the window's 14 rows
    EXPECT_EQ(b.first_shown(), 15);
    EXPECT_EQ(b.current(), 15);
    b.handle_key(key::PgUp);
    EXPECT_EQ(b.first_shown(), 1);
    // Entries 1 to 14 fill the page; the fourteenth Down goes to entry 15, which is not on it.
    for (int i = 0; i < 14; ++i) b.handle_key(key::Down);
    EXPECT_EQ(b.current(), 15);
    EXPECT_EQ(b.first_shown(), 15);  // past the last row drawn the list starts anew
    // From the top row Up scrolls by one entry, not by a page.
    b.handle_key(key::Up);
    EXPECT_EQ(b.first_shown(), 14);
}

// Twelve items whose descriptions take 1, 2, 3, 4, 1, 2, ... lines, in a window of 14 rows
// (rows 6 to 19): the first page holds items 1 to 6 (13 rows), the next 7 to 11.
class TallEntriesTest : public TreeBrowserTest {
  protected:
    // Item 4 takes 4 lines, item 5 starts again at 1 and item 12 takes 4.
    static int lines_of(int n) { return (n - 1) % 4 + 1; }
    static std::vector<formats::NomenclatureNode> nodes() {
        std::vector<formats::NomenclatureNode> n = {{0, 16, code9(""), {text("РАЗДЕЛ")}},
                                                    {1, 16, code9("84"), {text("Глава")}},
                                                    {2, 16, code9("8471"), {text("Позиция")}},
                                                    {3, 16, code9("847130"), {text("Субпозиция")}}};
        for (int i = 1; i <= 12; ++i) {
            char code[10];
            std::snprintf(code, sizeof code, "847130%03d", i);
            std::vector<std::vector<std::uint8_t>> lines;
            for (int l = 0; l < lines_of(i); ++l) lines.push_back(text("Товар"));
            n.push_back({4, 16, code9(code), lines});
        }
        return n;
    }
    TallEntriesTest() : TreeBrowserTest(nodes()) {}
    // The list rows drawn in the highlight colour, in order.
    std::string highlighted() {
        std::string rows;
        // Column 3 is the first inside the left border, so one cell tells the colour of its row.
        for (int row = 6; row <= 19; ++row)
            if (host.video().at(3, row).attr == 0x70)
                rows += (rows.empty() ? "" : ",") + std::to_string(row);
        return rows;
    }
    // The rows of entry `current` on the page from `first`.
    static std::string rows_of(int first, int current) {
        int row = 6;
        // Skips the entries above: for first 7 and current 8, item 7 takes 3 rows, so item 8
        // starts at row 9 and the result is "9,10,11,12".
        for (int n = first; n < current; ++n) row += lines_of(n);
        std::string rows;
        for (int r = row; r < row + lines_of(current); ++r)
            rows += (rows.empty() ? "" : ",") + std::to_string(r);
        return rows;
    }
};

TEST_F(TallEntriesTest, PagesHoldTheEntriesThatFitWhole) {
    TreeBrowser& b = browser();
    b.jump_to_key(*jump_target(text("847130001    ")));
    ASSERT_EQ(b.current(), 1);
    struct Step {
        key::Code key;
        int first, current;
    } const steps[] = {
        // Past item 6, the last that fits whole, a page starts; on the last page it stays.
        {key::Down, 1, 2},
        {key::PgDn, 7, 7},
        {key::PgDn, 12, 12},
        {key::PgDn, 12, 12},
        // Items 7 to 11 end just before item 12.
        {key::PgUp, 7, 7},
        // Past item 11, the last shown, a page of item 12; back up, the top row moves by one.
        {key::Down, 7, 8},
        {key::Down, 7, 9},
        {key::Down, 7, 10},
        {key::Down, 7, 11},
        {key::Down, 12, 12},
        {key::Up, 11, 11},
        // Items 5 to 10 take 13 rows; with item 4 they would take 17.
        {key::PgUp, 5, 5},
        {key::PgUp, 1, 1},
        {key::PgUp, 1, 1},
        // Item 7 would fit only in part below item 6.
        {key::Down, 1, 2},
        {key::Down, 1, 3},
        {key::Down, 1, 4},
        {key::Down, 1, 5},
        {key::Down, 1, 6},
        {key::Down, 7, 7},
    };
    // The steps form one walk: each starts from the page and entry the previous one left, so
    // inserting or reordering a step changes what the later ones expect.
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "key " << s.key << " to " << s.current);
        b.handle_key(s.key);
        EXPECT_EQ(b.first_shown(), s.first);
        EXPECT_EQ(b.current(), s.current);
        // Comparing all lit rows shows both that every line of a tall entry is lit and that the
        // entry left behind is drawn plain again.
        EXPECT_EQ(highlighted(), rows_of(s.first, s.current)) << "only the current is lit";
    }
}

TEST_F(TallEntriesTest, AClickOnAnyRowOfAnEntryTakesIt) {
    TreeBrowser& b = browser();
    b.jump_to_key(*jump_target(text("847130007    ")));
    ASSERT_EQ(b.first_shown(), 7);
    // Item 7 takes rows 6-8, item 8 rows 9-12, ..., item 11 rows 16-18; row 19 shows none.
    struct Case {
        int row;
        key::Code key;
        int current;
    } const cases[] = {{8, key::Enter, 7}, {11, key::Enter, 8}, {18, key::Enter, 11}, {19, 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // An earlier click may have moved the current entry; jumping again starts each case on
        // item 7 at the top. The last case needs this, since a click on the empty row gives key 0
        // and must leave item 7 current.
        b.jump_to_key(*jump_target(text("847130007    ")));
        host.queue_click(10, c.row, 1);
        EXPECT_EQ(b.next_key(), c.key);
        EXPECT_EQ(b.current(), c.current);
        EXPECT_EQ(highlighted(), rows_of(7, c.current));
    }
}

TEST_F(TreeBrowserTest, ClicksActAsTheirKeys) {
    TreeBrowser& b = browser();
    // The list window's top border row is 5; entries start on row 6, section 01 has 2 lines.
    struct Case {
        int column, row;
        std::uint16_t buttons;
        key::Code key;
        int current;
    } cases[] = {
        {10, 8, 1, key::Enter, 2}, {77, 5, 1, key::PgUp, 1}, {77, 20, 1, key::PgDn, 1},
        {40, 12, 2, key::Esc, 1},  {40, 15, 1, 0, 1},        {10, 24, 1, key::F2, 1},
    };
    // next_key only translates the click: an entry's row also makes that entry current, while the
    // PgDn corner returns its key without turning the page. Row 8 is entry 2 because section 01
    // covers rows 6 and 7.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        host.queue_click(c.column, c.row, c.buttons);
        EXPECT_EQ(b.next_key(), c.key);
        EXPECT_EQ(b.current(), c.current);
        // Undoes the move of the first case, as the later ones expect entry 1; on entry 1 Up
        // changes nothing.
        b.handle_key(key::Up);
    }
}

TEST_F(TreeBrowserTest, ADamagedListIsToldAndTheListStays) {
    auto record = *files.read_record(3);
    // The offset, 1048576, is meant to lie far outside the list file. It is written before the
    // browser starts, so the damage is met only when Enter tries to open that list.
    formats::set_record_list_offset(record, 1 << 20);
    ASSERT_TRUE(files.write_record(3, record));
    TreeBrowser& b = browser();
    b.handle_key(key::Down);
    EXPECT_EQ(b.handle_key(key::Enter), Outcome::stay);
    EXPECT_EQ(b.depth(), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0],
              test::Bytes(texts::kListDamaged.begin(), texts::kListDamaged.end()));
}

TEST_F(TreeBrowserTest, TheSearchNeedsItsTextBufferAndCentresItsHitWindow) {
    TreeBrowser& b = browser();
    host.queue_edit({text("блокноты"), key::Enter});
    host.queue_keys({key::Down, key::Esc});  // typed ahead: kept for the hit window
    b.text_search();
    ASSERT_FALSE(host.opened_windows.empty());
    // The hit window is the last one the search opens, so back() picks it even if other windows
    // were opened before.
    const Rect hit = host.opened_windows.back();
    EXPECT_EQ(hit.width(), 33);  // the longest line is shorter than 30
    EXPECT_EQ(hit.height(), 2 + 4);
    // With integer division the 33 by 6 window lands at column 23 and row 9.
    EXPECT_EQ(hit.left, (80 - 33) / 2);
    EXPECT_EQ(hit.top, (25 - 6) / 2);
    EXPECT_TRUE(host.messages.empty());

    std::uint16_t largest = 0;
    (void)host.dos().arena.allocate(0xFFFF, &largest);  // asks only for the largest free block
    // Taking the whole largest block leaves the arena without room for the search's text buffer,
    // so the next search must report that instead of running.
    ASSERT_TRUE(host.dos().arena.allocate(largest).ok());
    host.queue_edit({text("блокноты"), key::F10});
    b.text_search();
    // The first search left no message, so the single one here comes from the second.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0],
              test::Bytes(texts::kNoSearchMemory.begin(), texts::kNoSearchMemory.end()));
}

// Code page 866 splits the small Cyrillic letters: 0xA0 to 0xAF fold down by 0x20, but 0xE0 to
// 0xEF by 0x50. From 0xF1 to 0xF9 an odd code folds to the even one below it. Capitals, digits and
// 0xB0, which lies between the two letter ranges, stay as they are.
TEST(TextSearch, FoldsCyrillicAndLatinLetters) {
    struct Case {
        std::uint8_t in, out;
    } cases[] = {
        {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'5', '5'},   {0xA0, 0x80}, {0xAF, 0x8F},
        {0xE0, 0x90}, {0xEF, 0x9F}, {0xF1, 0xF0}, {0xF3, 0xF2}, {0xF5, 0xF4}, {0xF7, 0xF6},
        {0xF9, 0xF8}, {0xF8, 0xF8}, {0xB0, 0xB0}, {0x80, 0x80},
    };
    for (const Case& c : cases) EXPECT_EQ(search_fold(c.in), c.out) << int{c.in};
    // The needle also loses its trailing blanks, which come from the padded input field and would
    // otherwise have to match in the text.
    EXPECT_EQ(folded_needle(text("водка  ")), text("ВОДКА"));
}

}  // namespace
}  // namespace gtd::tariff
