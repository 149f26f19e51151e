// Goods items through the gtd binary: box 5 of a new declaration making three items, each
// shown in turn on the goods screen and all three saved.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "formats/declaration_file.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

struct GoodsItems : Scenario {
    // The counter's number, which a new declaration saved takes for its file.
    std::string next_declaration_number() {
        std::ifstream counter(root() / "cnf" / "number.cnf");
        return std::string(std::istreambuf_iterator<char>(counter), {});
    }
    std::vector<std::uint8_t> saved_declaration(const std::string& number) {
        std::ifstream in(root() / "doc" / (number.substr(0, 5) + ".imd"), std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(GoodsItems, Box5MakesThreeItemsReachedWithPgDnAndSaved) {
    const std::string number = next_declaration_number();
    // Box 5 stands at column 39, row 8 of screen 1.
    const std::string keys =
        "Enter click 39 8 \"3\" Tab "
        "PgDn screen PgDn screen PgDn screen PgDn screen "
        "Esc \"д\"";
    auto played = play(keys, {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 4u);
    for (int k = 1; k <= 3; ++k)
        EXPECT_NE(played.dumps[static_cast<std::size_t>(k - 1)].row(1).find("32.Тов.  " +
                                                                            std::to_string(k)),
                  std::string::npos)
            << played.dumps[static_cast<std::size_t>(k - 1)].text();
    // PgDn on the last item goes on to screen 3.
    EXPECT_EQ(played.dumps[3].row(1).find("32.Тов."), std::string::npos) << played.dumps[3].text();

    const auto file = saved_declaration(number);
    EXPECT_EQ(file.size(), formats::kHeaderSize + 3 * formats::kGoodsItemSize);
    auto d = formats::decode_declaration(file);
    ASSERT_TRUE(d) << played.final_screen().text();
    ASSERT_EQ(d->items.size(), 3u);
    for (std::size_t k = 1; k <= 3; ++k) {
        const auto at = d->items[k - 1].begin() + formats::kGoodsItem.box32_item_number.offset;
        EXPECT_EQ(std::string(at, at + 3), "  " + std::to_string(k));
    }
}

TEST_F(GoodsItems, JumpDeleteAndSummaryOnThreeItems) {
    const std::string number = next_declaration_number();
    const std::string keys =
        "Enter click 39 8 \"3\" Tab "
        "Ctrl-F4 \"3\" Enter screen "  // item 3 on the goods screen
        "Ctrl-F7 \"д\" screen "        // deleted: item 2 is the last and current one
        "F9 screen Esc "               // the summary of the two left
        "Esc \"д\"";
    auto played = play(keys, {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 3u);
    EXPECT_NE(played.dumps[0].row(1).find("32.Тов.  3"), std::string::npos)
        << played.dumps[0].text();
    EXPECT_NE(played.dumps[1].row(1).find("32.Тов.  2"), std::string::npos)
        << played.dumps[1].text();
    EXPECT_TRUE(played.dumps[2].contains("С В О Д К А  П О  Т О В А Р А М"))
        << played.dumps[2].text();

    const auto file = saved_declaration(number);
    EXPECT_EQ(file.size(), formats::kHeaderSize + 2 * formats::kGoodsItemSize);
    auto d = formats::decode_declaration(file);
    ASSERT_TRUE(d) << played.final_screen().text();
    const auto box5 = d->header.begin() + formats::kHeader.box5_items.offset;
    EXPECT_EQ(std::string(box5, box5 + 3), "2  ");
}

}  // namespace
}  // namespace gtd::test

namespace gtd::test {
namespace {

// The summary opens with the current item shown and no table row left empty: from item 1
// while the current item fits on the first rows, else with the current item on the last row.
TEST_F(GoodsItems, TheSummaryOpensWithTheCurrentItemAndTheRowsAboveIt) {
    struct Case {
        int items, current, first_shown, last_shown;
    } cases[] = {{3, 3, 1, 3}, {3, 2, 1, 3}, {7, 2, 1, 5}, {7, 7, 3, 7}, {7, 6, 2, 6}};
    for (const auto& c : cases) {
        const std::string keys = "Enter click 39 8 \"" + std::to_string(c.items) +
                                 "\" Tab Ctrl-F4 \"" + std::to_string(c.current) +
                                 "\" Enter F9 screen";
        const Dump shown = play(keys, {"declar", "1"}).dumps.at(0);
        int heading = 0;  // the window stands centred: its table follows the heading's rule
        while (heading < 24 && shown.row(heading).find("║Товар│") == std::string::npos) ++heading;
        const int first_row = heading + 2;
        const int rows = c.last_shown - c.first_shown + 1;
        for (int i = 0; i < rows; ++i) {
            const std::string number = std::to_string(c.first_shown + i);
            EXPECT_NE(shown.row(first_row + i)
                          .find("║" + std::string(4 - number.size(), ' ') + number + " │"),
                      std::string::npos)
                << c.items << " items, current " << c.current << "\n"
                << shown.text();
        }
    }
}

}  // namespace
}  // namespace gtd::test
