// Dates of three parts (day, month, year) typed part by part through the gtd binary: box 20,
// the box 44 document dates and the box C dates of a new declaration, then saved.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "formats/declaration_file.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "platform/text/cp866.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

using DatesTyped = Scenario;

TEST_F(DatesTyped, EachPartIsCheckedAsItIsLeftAndTheDateIsSavedWhole) {
    using formats::box44_line;
    using formats::box_c_line;
    using formats::kHeader;
    std::string number;
    {
        std::ifstream counter(root() / "cnf" / "number.cnf");
        number.assign(std::istreambuf_iterator<char>(counter), {});
    }
    // Each date's day part is clicked, then the parts are typed one after another with Tab.
    const std::string keys =
        "Enter click 32 15 \"05\" Tab \"03\" Tab \"96\" Tab "  // box 20
        "PgDn click 46 11 \"07\" Tab \"04\" Tab \"95\" Tab "   // box 44 line 1
        "click 46 12 \"32\" Tab "                              // line 2: day 32
        "click 46 13 \"12\" Tab \"13\" Tab "                   // line 3: month 13
        "click 46 14 \"11\" Tab \"04\" Tab "                   // line 4: no year
        "click 46 15 \"09\" Tab "                              // line 5: the day alone
        "screen "
        "PgDn click 19 19 \"09\" Tab \"02\" Tab \"94\" Tab "  // box C line 1
        "click 19 20 \"10\" Tab \"02\" Tab \"94\" Tab "       // box C line 2
        "Esc \"д\"";
    auto played = play(keys, {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    // The goods screen shows the dates as left: the incomplete ones as typed.
    const Dump& goods = played.dumps.at(0);
    EXPECT_NE(goods.row(11).find("07-04-95"), std::string::npos) << goods.text();
    EXPECT_NE(goods.row(12).find("  -  -   │"), std::string::npos) << goods.text();
    EXPECT_NE(goods.row(13).find("  -  -   │"), std::string::npos) << goods.text();
    EXPECT_NE(goods.row(14).find("11-04-   │"), std::string::npos) << goods.text();
    EXPECT_NE(goods.row(15).find("09-  -   │"), std::string::npos) << goods.text();

    std::ifstream in(root() / "doc" / (number.substr(0, 5) + ".imd"), std::ios::binary);
    const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(in), {});
    auto d = formats::decode_declaration(file);
    ASSERT_TRUE(d) << played.final_screen().text();
    auto text_at = [](const auto& record, auto field) {
        return std::string(record.begin() + field.offset, record.begin() + field.end());
    };
    struct Expected {
        std::string what, saved;
        std::string found;
    } expected[] = {
        {"box 20", "05/03/96", text_at(d->header, kHeader.box20_date)},
        {"box 44 line 1", "07/04/95", text_at(d->items[0], box44_line(1).date)},
        {"box 44 line 2", "        ", text_at(d->items[0], box44_line(2).date)},
        {"box 44 line 3", "        ", text_at(d->items[0], box44_line(3).date)},
        {"box 44 line 4", "11/04/  ", text_at(d->items[0], box44_line(4).date)},
        {"box 44 line 5", "09      ", text_at(d->items[0], box44_line(5).date)},
        {"box C line 1", "09/02/94", text_at(d->header, box_c_line(1).date)},
        {"box C line 2", "10/02/94", text_at(d->header, box_c_line(2).date)},
    };
    for (const auto& e : expected) EXPECT_EQ(e.found, e.saved) << e.what;
}

}  // namespace
}  // namespace gtd::test
