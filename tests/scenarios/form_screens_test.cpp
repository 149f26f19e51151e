// The form of a new declaration through the gtd binary: the three screens against their
// pictures, and boxes of all three screens filled from the keyboard and the mouse, then saved.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "formats/declaration_file.hpp"
#include "formats/declaration_form.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "platform/text/cp866.hpp"
#include "programs/declar/form_fields.hpp"
#include "programs/declar/form_keys.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

using FormScreens = Scenario;

// A dump row as 80 characters (the dump drops trailing blanks).
std::u32string cells_of(const std::string& line) {
    std::u32string cells;
    for (std::size_t i = 0; i < line.size();) cells.push_back(cp866::next_utf8(line, i));
    cells.resize(80, U' ');
    return cells;
}

bool under_a_field(int screen, int column, int row) {
    for (const auto& f : editor::form_fields(screen))
        if (row >= f.row && row < f.row + f.lines && column >= f.column &&
            column < f.column + f.width)
            return true;
    return false;
}

// Every picture cell that no field covers shows the picture; row 24 is the key line.
void expect_picture(const Dump& dump, int screen) {
    const auto picture = formats::screen_picture(screen);
    for (int row = 0; row < formats::kKeyLineRow; ++row) {
        const auto cells = cells_of(dump.row(row));
        for (int column = 0; column < 80; ++column) {
            if (under_a_field(screen, column, row)) continue;
            ASSERT_EQ(cells[column], cp866::to_glyph(picture[row * 80 + column]))
                << "screen " << screen << " row " << row << " column " << column << "\n"
                << dump.text();
        }
    }
    EXPECT_EQ(cells_of(dump.row(24)), cells_of(cp866::decode(editor::kPlainKeyLabels)));
}

TEST_F(FormScreens, TheThreeScreensOfANewDeclarationShowTheirPictures) {
    auto played = play("Enter screen PgDn screen PgDn screen Esc \"н\"", {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 3u);
    for (int screen = 1; screen <= 3; ++screen)
        expect_picture(played.dumps[static_cast<std::size_t>(screen - 1)], screen);
    // Fields show what the new declaration holds, unused ones the marker.
    EXPECT_NE(played.dumps[0].row(1).find("12500"), std::string::npos);
    EXPECT_NE(played.dumps[1].row(1).find("32.Тов.  1"), std::string::npos);
    EXPECT_NE(played.dumps[2].row(16).find("Дата 15/01/26"), std::string::npos);
    EXPECT_NE(played.dumps[2].row(11).find("░"), std::string::npos) << played.dumps[2].text();
}

TEST_F(FormScreens, TypedBoxesOfAllScreensAreSavedAtTheirOffsets) {
    using formats::kGoodsItem;
    using formats::kHeader;
    const std::string keys =
        "Enter "
        "click 2 2 \"ООО Отправитель\" Enter "  // box 2 name, by the mouse; Enter: its next line
        "\"Вторая строка\" Tab "
        "click 14 13 \"Вагон 123\" Tab "           // box 18, copied into box 21 on leaving
        "click 60 22 \"Склад N 1\" Tab "           // box 30
        "PgDn click 5 1 \"Станки токарные\" Tab "  // box 31
        "click 60 4 \"1500\" Tab "                 // box 35
        "PgDn click 69 1 \"Отсрочка\" Tab "        // box 48
        "click 48 4 \"Доверитель\" Tab "           // box 50
        "screen Esc \"д\"";
    std::string number;
    {
        std::ifstream counter(root() / "cnf" / "number.cnf");
        number.assign(std::istreambuf_iterator<char>(counter), {});
    }
    auto played = play(keys, {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    std::ifstream in(root() / "doc" / (number.substr(0, 5) + ".imd"), std::ios::binary);
    const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(in), {});
    auto d = formats::decode_declaration(file);
    ASSERT_TRUE(d) << played.final_screen().text();
    struct Expected {
        std::size_t offset;
        std::string text;
        bool goods;
    } expected[] = {
        {kHeader.box2_name.line(1).offset, "ООО Отправитель", false},
        {kHeader.box2_name.line(2).offset, "Вторая строка", false},
        {kHeader.box18_transport.offset, "Вагон 123", false},
        {kHeader.box21_transport.offset, "Вагон 123", false},
        {kHeader.box30_inspection_place.offset, "Склад N 1", false},
        {kHeader.box48_deferment.offset, "Отсрочка", false},
        {kHeader.box50_principal.offset, "Доверитель", false},
        {kGoodsItem.box31_description.offset, "Станки токарные", true},
        {kGoodsItem.box35_gross_weight.offset, "1500", true},
    };
    for (const auto& e : expected) {
        const auto want = cp866::encode(e.text);
        const std::uint8_t* at = e.goods ? d->items[0].data() : d->header.data();
        EXPECT_TRUE(std::equal(want.begin(), want.end(), at + e.offset))
            << e.text << " at " << e.offset << "\n"
            << played.final_screen().text();
    }
}

}  // namespace
}  // namespace gtd::test
