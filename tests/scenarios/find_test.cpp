// gtd find through the binary over a generated installation: 2,000 declarations of plain
// parties and goods, a few of them holding the texts looked for in different boxes, in doc
// and in arc; case-blind in Cyrillic and Latin, each declaration listed once.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "fixtures/made_declaration.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;
using formats::kGoodsItem;
using formats::kHeader;

constexpr int kGenerated = 2000;

class FindScenario : public Scenario {
  protected:
    void SetUp() override {
        for (int n = 1; n <= kGenerated; ++n) {
            MadeDeclaration d(1 + n % 3);
            d.header(kHeader.box1_part1, n % 2 ? "ИМ" : "ЭК")
                .header(kHeader.box1_part2, "0")
                .header(kHeader.box1_part3, n % 2 ? "40" : "10")
                .header(kHeader.box54_date, "20/03/98")
                .header(kHeader.box2_name.line(1), "Sender Trading Ltd N" + std::to_string(n))
                .header(kHeader.box8_name.line(1), "ООО \"Покупатель\" N" + std::to_string(n))
                .item(1, kGoodsItem.box33_code, "27.08.50.030")
                .item(1, kGoodsItem.box31_description.line(1), "Кокс нефтяной");
            d.store(root(), static_cast<std::uint16_t>(n));
        }
        // the declarations to be found, each in another box
        MadeDeclaration(1)
            .header(kHeader.box54_date, "05/11/26")
            .header(kHeader.box1_part1, "ИМ")
            .header(kHeader.box8_name.line(2), "ТОВ \"Ромашка-Трейд\", м. Днiпро")
            .store(root(), 2101);
        MadeDeclaration(3)
            .item(3, kGoodsItem.box33_code, "84.71.30.000")
            .item(3, kGoodsItem.box31_description.line(1), "Портативнi комп'ютери")
            .store(root(), 2102);
        // a word broken over two lines of box 31
        MadeDeclaration(1)
            .item(1, kGoodsItem.box31_description.line(1), "Сталь      ")
            .item(1, kGoodsItem.box31_description.line(2), "нержавеющая листовая")
            .store(root(), 2103, "arc");
        MadeDeclaration(1)
            .header(kHeader.box2_name.line(1), "Nordwind ROMASHKA GmbH")
            .store(root(), 2104);
    }

    ProcessResult find(const std::string& text) {
        return run_gtd({"find", "--root", root().string(), text});
    }

    static std::vector<std::string> lines_of(const std::string& out) {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(FindScenario, EachBoxCaseBlindOnceADeclaration) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        // Cyrillic in other case; the Ukrainian і typed stands for the stored Latin i
        {"ромашка-трейд", {"doc\t02101\t2026-11-05\tИМ\tbox 8\tТОВ \"Ромашка-Трейд\", м. Днiпро"}},
        {"ДНІПРО", {"doc\t02101\t2026-11-05\tИМ\tbox 8\tТОВ \"Ромашка-Трейд\", м. Днiпро"}},
        // Latin in other case
        {"romashka", {"doc\t02104\t\t\tbox 2\tNordwind ROMASHKA GmbH"}},
        // a goods code by its digits, in the third goods item
        {"8471300", {"doc\t02102\t\t\tbox 33, goods item 3\t84.71.30.000"}},
        {"ПОРТАТИВНI", {"doc\t02102\t\t\tbox 31, goods item 3\tПортативнi комп'ютери"}},
        {"сталь нерж", {"arc\t02103\t\t\tbox 31, goods item 1\tСталь нержавеющая листовая"}},
        // the number, before any box that might hold it
        {"01999", {"doc\t01999\t1998-03-20\tИМ 0 40\tdeclaration number\t01999"}},
        {"nothing like it", {}},
    };
    for (const auto& c : cases) {
        const auto run = find(c.text);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(lines_of(run.out), c.lines) << c.text;
    }
}

// The speed over 10,000 declarations is bench/find's; here only a search that grows worse than
// linear (a file read again per hit, say) would miss the bound, in any build.
TEST_F(FindScenario, AllOfManyInNumberOrder) {
    const auto start = std::chrono::steady_clock::now();
    const auto run = find("покупатель\" n1");
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = lines_of(run.out);
    // N1, N10-N19, N100-N199, N1000-N1999
    ASSERT_EQ(lines.size(), 1u + 10 + 100 + 1000);
    EXPECT_EQ(lines.front(), "doc\t00001\t1998-03-20\tИМ 0 40\tbox 8\tООО \"Покупатель\" N1");
    EXPECT_TRUE(lines.back().starts_with("doc\t01999\t")) << lines.back();
    EXPECT_LT(took, std::chrono::seconds(10));
}

TEST_F(FindScenario, DamagedFilesAreNamedAndTheRestSearched) {
    fs::resize_file(root() / "doc" / "00007.imd", 10);
    const auto run = find("romashka");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lines_of(run.out).size(), 1u);
    EXPECT_NE(run.err.find("gtd find: doc/00007.imd: damaged: 10 bytes are no header and 1 to 99 "
                           "whole goods items, not searched"),
              std::string::npos)
        << run.err;
    for (const std::string bad : {"", "日本"}) {
        const auto refused = find(bad);
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_NE(refused.err.find("holds a character code page 866 lacks"), std::string::npos)
            << refused.err;
    }
}

}  // namespace
}  // namespace gtd::test
