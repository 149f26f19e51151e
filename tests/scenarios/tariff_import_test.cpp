// gtd tariff-import through the binary on a demo root: a classifier table of a few chapters
// replaces the demo tariff, _nomvw then browses its tree, and code selection in a new
// declaration takes an imported code with its rates, the duty computed from them; a bad table
// is refused at its place with the demo tariff as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixtures/record_fields.hpp"
#include "formats/declaration_file.hpp"
#include "formats/declaration_goods_item.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;
using namespace gtd::formats;

constexpr std::string_view kClassifier =
    "Код;Рівень;Опис;Одиниця;Мито пільгове;Мито повне;Акциз;ПДВ\n"
    "I;розділ;\"ЖИВІ ТВАРИНИ; ПРОДУКТИ ТВАРИННОГО ПОХОДЖЕННЯ\";;;;;\n"
    "01;;Живі тварини;;;;;\n"
    "0101;;Коні, віслюки, мули та лошаки, живі;;;;;\n"
    "010121;;- коні чистопородні племінні;;;;;\n"
    "010121000;;-- коні чистопородні племінні;796;0;5;;так\n"
    "010129;;- коні інші;;;;;\n"
    "010129100;;-- для забою;796;12;24;;так\n"
    "010129900;;-- інші;796;10;20;;так\n"
    "02;;М'ясо та харчові субпродукти;;;;;\n"
    "0201;;М'ясо великої рогатої худоби, свіже або охолоджене;;;;;\n"
    "020110;;- туші та півтуші;;;;;\n"
    "020110000;;-- туші та півтуші;166;15;30;;так\n"
    "II;;ПРОДУКТИ РОСЛИННОГО ПОХОДЖЕННЯ;;;;;\n"
    "09;;Кава, чай, мате та прянощі;;;;;\n"
    "0901;;Кава;;;;;\n"
    "090111;;- кава несмажена з кофеїном;;;;;\n"
    "090111000;;-- з кофеїном;166;5;10;;так\n";

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TariffImport : Scenario {
    ProcessResult import(std::string_view csv) {
        const auto path = scratch_.path() / "classifier.csv";
        std::ofstream(path, std::ios::binary) << csv;
        return run_gtd({"tariff-import", "--root", root().string(), path.string()});
    }
};

TEST_F(TariffImport, TheImportedTreeIsBrowsedAndItsCodeChosenWithItsDuty) {
    const auto done = import(kClassifier);
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find("17 nodes, 5 items"), std::string::npos) << done.out;

    // The root list holds the two sections; into section I, chapter 01, heading 01.01.
    auto browsed = play("screen Enter screen Enter screen Enter screen", {"_nomvw", "0"});
    ASSERT_GE(browsed.dumps.size(), 4u) << browsed.err;
    const Dump& sections = browsed.dumps[0];
    EXPECT_TRUE(sections.contains("ЖИВI ТВАРИНИ")) << sections.text();
    EXPECT_TRUE(sections.contains("ПРОДУКТИ РОСЛИННОГО")) << sections.text();
    EXPECT_FALSE(sections.contains("МАШИНЫ")) << sections.text();
    EXPECT_TRUE(browsed.dumps[1].contains("01           Живi тварини")) << browsed.dumps[1].text();
    EXPECT_TRUE(browsed.dumps[1].contains("02           М'ясо")) << browsed.dumps[1].text();
    EXPECT_TRUE(browsed.dumps[2].contains("01.01        Конi")) << browsed.dumps[2].text();
    EXPECT_TRUE(browsed.dumps[3].contains("01.01.29     - конi iншi")) << browsed.dumps[3].text();

    // A new ИМ 0 40 of one item, US dollars at 1.80, 1000.00 USD: the duty at the preferential
    // 12 % of 1800.00.
    const auto counters = read_text(root() / "cnf" / "number.cnf");
    const std::string number = counters.substr(0, 5);
    const std::string keys =
        "Enter click 39 8 \"1\" click 4 17 \"001\" click 20 17 \"1.80\" click 39 8 PgDn "
        "F2 F6 \"010129100\" Enter Enter F10 "
        "click 58 13 \"1000.00\" click 48 4 \"276\" click 60 4 \"500\" click 73 4 \"00\" "
        "click 76 4 \"00\" click 58 13 Esc \"д\"";
    auto played = play(keys, {"--date", "2026-03-20", "declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    const auto bytes = read_text(root() / "doc" / (number + ".imd"));
    auto d = decode_declaration(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(d) << played.final_screen().text();
    ASSERT_EQ(d->items.size(), 1u);
    const auto& item = d->items[0];
    EXPECT_EQ(field_string(item, kGoodsItem.box33_code), "01.01.29.100");
    // Box 31 takes the texts of the heading, the subheading and the item.
    const auto description = field_string(item, kGoodsItem.box31_description);
    EXPECT_TRUE(description.starts_with("Конi, вiслюки, мули та лошаки, живi")) << description;
    EXPECT_NE(description.find("-- для забою"), std::string::npos) << description;
    EXPECT_EQ(field_string(item, box47_line(1).kind), "20");
    EXPECT_EQ(field_string(item, box47_line(1).base), "1800.00");
    EXPECT_EQ(field_string(item, box47_line(1).rate), "12.0 %");
    EXPECT_EQ(field_string(item, box47_line(1).sum), "216.00");
    EXPECT_EQ(field_string(item, box47_line(3).kind), "28");
}

TEST_F(TariffImport, ABadTableIsRefusedAtItsPlaceAndTheDemoTariffStays) {
    const std::string records = read_text(root() / "dat" / "code.esd");
    const std::string rates = read_text(root() / "dat" / "base12.dat");
    std::string bad(kClassifier);
    bad.replace(bad.find("010129900"), 9, "01012990");
    const auto refused = import(bad);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("classifier.csv:9:1: \"01012990\" is no code"), std::string::npos)
        << refused.err;
    EXPECT_EQ(read_text(root() / "dat" / "code.esd"), records);
    EXPECT_EQ(read_text(root() / "dat" / "base12.dat"), rates);
}

}  // namespace
}  // namespace gtd::test
