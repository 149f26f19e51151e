// Code selection from the form through the gtd binary: F2 on box 33 walks to a code and takes
// its rates and description, a code typed into box 33 of a second item runs code selection
// on it, both items land on disk with their codes, rates and descriptions, and F6 shows the
// rate card of the chosen code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/declaration_file.hpp"
#include "formats/declaration_goods_item.hpp"
#include "platform/text/cp866.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

using CodeSelection = Scenario;
using formats::kGoodsItem;

// The field's first `count` characters (all of it by default), as UTF-8.
std::string field(const formats::GoodsItemRecord& item, formats::GoodsField f,
                  std::size_t count = 999) {
    const auto bytes = formats::field_bytes(item, f);
    return cp866::decode(bytes.first(std::min(count, bytes.size())));
}

TEST_F(CodeSelection, ChosenAndTypedCodesLandInTheGoodsItemsOnDisk) {
    std::string number;
    std::ifstream(root() / "cnf" / "number.cnf") >> number;
    // Box 33 at column 66, row 1 of screen 2; a click on it when current starts the selection.
    const std::string keys =
        "Enter PgDn click 66 1 F6 \"847130000\" Enter Enter \"н\" screen F10 F6 screen Esc "
        "PgUp click 39 8 \"2\" Tab PgDn PgDn click 66 1 \"87.03.23.110\" Tab \"н\" screen Enter "
        "F10 "
        "F10 \"д\"";
    auto played = play(keys, {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err << played.final_screen().text();
    ASSERT_GE(played.dumps.size(), 3u);
    EXPECT_TRUE(played.dumps[0].contains("РЕДАКТИРОВАНИЕ ОПИСАНИЯ ТОВАРА"))
        << played.dumps[0].text();
    // F6 on the goods screen: the rate card of the item's code.
    EXPECT_TRUE(played.dumps[1].contains("Справочная информация по коду 84.71.30.000"))
        << played.dumps[1].text();
    EXPECT_TRUE(played.dumps[2].contains("ВЫБОР ВАРИАНТА ПОШЛИН")) << played.dumps[2].text();

    std::ifstream in(root() / "doc" / (number.substr(0, 5) + ".imd"), std::ios::binary);
    const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(in), {});
    auto d = formats::decode_declaration(file);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->items.size(), 2u);
    const auto& first = d->items[0];
    EXPECT_EQ(field(first, kGoodsItem.box33_code), "84.71.30.000");
    EXPECT_EQ(field(first, kGoodsItem.duty_preferential_percent), "   2.0 ");
    EXPECT_EQ(field(first, kGoodsItem.duty_full_percent), "   5.0 ");
    // The tree's description filled into box 31 at word boundaries.
    EXPECT_EQ(field(first, kGoodsItem.box31_description, 80),
              "Вычислительные машины и их блоки;       "
              "магнитные или оптические считывающие    ");
    EXPECT_EQ(first[kGoodsItem.item_flags.offset] & 1, 0);  // no rate in ECU
    const auto& second = d->items[1];
    EXPECT_EQ(field(second, kGoodsItem.box33_code), "87.03.23.110");
    EXPECT_EQ(field(second, kGoodsItem.duty_preferential_percent), "  10.0 ");
    EXPECT_EQ(field(second, kGoodsItem.duty_full_percent), "  20.0 ");
    EXPECT_EQ(field(second, kGoodsItem.excise_percent), "  10.0 ");
    EXPECT_EQ(field(second, kGoodsItem.box31_description, 14), "Автомобили лег");
}

// A goods archive of 40 000 records does not fit in memory for browsing: F2 in code selection
// says so instead of showing nothing, and the archive is left as it was.
TEST_F(CodeSelection, AnArchiveTooBigForMemoryIsNamed) {
    const auto old = root() / "dat" / "old.dat";
    std::ofstream{old, std::ios::trunc};
    const std::uintmax_t size = 40000 * 342;
    std::filesystem::resize_file(old, size);
    auto played = play("Enter PgDn click 66 1 F2 screen Enter screen", {"declar", "1"});
    ASSERT_GE(played.dumps.size(), 2u) << played.err;
    EXPECT_TRUE(played.dumps[0].contains("Недостаточно памяти для архива"))
        << played.dumps[0].text();
    EXPECT_FALSE(played.dumps[1].contains("Недостаточно памяти")) << played.dumps[1].text();
    EXPECT_EQ(std::filesystem::file_size(old), size);
}

}  // namespace
}  // namespace gtd::test
