// Payment orders through the gtd binary: demo declaration 3 has three lines in box B; Ctrl-F in
// its form makes an order of each, prints them and refers to them from box C.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "formats/declaration_file.hpp"
#include "formats/declaration_header.hpp"
#include "platform/text/cp866.hpp"
#include "preview/printed_page.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

struct PaymentOrders : Scenario {
    std::vector<std::uint8_t> read(const std::filesystem::path& relative) {
        std::ifstream in(root() / relative, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
};

// The printed pages as the preview reads them, a line per printed row.
std::vector<std::vector<std::string>> printed_pages(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::vector<std::string>> pages;
    for (const auto& page : preview::read_job(bytes)) {
        std::vector<std::string> lines;
        std::istringstream text(page.text());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        pages.push_back(std::move(lines));
    }
    return pages;
}

// The characters of a printed line from a column on, as wide as the text looked for.
std::string at(const std::vector<std::string>& page, std::size_t row, std::size_t column,
               std::string_view utf8) {
    if (row >= page.size()) return "<no line " + std::to_string(row) + ">";
    const auto line = cp866::encode(page[row]);
    const auto width = cp866::encode(utf8).size();
    if (column + width > line.size()) return "<short line " + page[row] + ">";
    return cp866::decode(std::span(line).subspan(column, width));
}

TEST_F(PaymentOrders, BoxBOfSampleThreeGivesThreePrintedOrdersReferredToFromBoxC) {
    // The third declaration opened; Ctrl-F asks the copies: one; Esc and "д" save it.
    auto played = play("Down Down Enter Ctrl-F \"1\" Enter Esc \"д\"",
                       {"--date", "2026-03-20", "declar", "0"});
    ASSERT_EQ(played.status, 0) << played.err;

    const auto counters = read("cnf/number.cnf");
    EXPECT_EQ(std::string(counters.begin() + 5, counters.begin() + 10), "00003");

    const auto pages = printed_pages(read("host/printer.prn"));
    ASSERT_EQ(pages.size(), 3u);
    struct Expected {
        std::size_t row, column;
        std::string text;
    };
    // Every order: the payer from box 2 (its first 30 characters) and box 9, prepaid, for
    // declaration 3.
    const std::vector<Expected> common = {
        {3, 14, "ДЕМО: Agromet-Czesci Sp. z o.o"},
        {3, 50, "60112233"},
        {4, 19, "ДЕМО: ООО \"Образец-Импэкс\""},
        {4, 68, "260010012345"},
        {5, 68, "300001"},
        {8, 19, "АКБ \"Демобанк\" г. Киев "},
        {9, 68, "300001"},
        {11, 72, "Предоплата"},
        {18, 16, "согласно декларации N 00003"},
    };
    // Lines 1, 2 and 4 of box B (procedures, duty, VAT); line 3 is blank.
    const std::vector<std::vector<Expected>> orders = {
        {{7, 14, "Демо-таможня "},
         {8, 68, "350010000000"},
         {11, 14, "53.40 "},
         {12, 18, "Пятьдесят три гривны 40 копеек "},
         {17, 16, "Оплата таможенных процедур"}},
        {{7, 14, "Госбюджет "},
         {8, 68, "350020000000"},
         {11, 14, "2306.88 "},
         {12, 18, "Две тысячи триста шесть гривен 88 копеек "},
         {17, 16, "Оплата таможенной пошлины "}},
        {{7, 14, "Госбюджет "},
         {8, 68, "350020000000"},
         {11, 14, "3547.89 "},
         {12, 18, "Три тысячи пятьсот сорок семь гривен 89 копеек "},
         {17, 16, "Оплата НДС "}},
    };
    for (std::size_t k = 0; k < orders.size(); ++k) {
        SCOPED_TRACE("order " + std::to_string(k + 1));
        EXPECT_TRUE(
            std::filesystem::exists(root() / "doc" / ("0000" + std::to_string(k + 1) + ".imp")));
        EXPECT_NE(pages[k][0].find("N 0000" + std::to_string(k + 1) + "    20 марта 2026"),
                  std::string::npos)
            << pages[k][0];
        for (const auto& list : {common, orders[k]})
            for (const auto& e : list)
                EXPECT_EQ(at(pages[k], e.row, e.column, e.text), e.text) << "row " << e.row;
    }

    dos::Files files(dos::DriveMap{root(), root() / "host" / "a", root() / "host" / "b"});
    auto read = formats::read_declaration(files, 3);
    ASSERT_TRUE(read.ok());
    formats::Declaration* saved = &read.value;
    EXPECT_TRUE(formats::records_sealed(saved->header, saved->items));
    auto reference = [&](int k) {
        const auto c = formats::box_c_line(k);
        auto bytes = std::span(saved->header).subspan(c.number.offset, 20);
        return cp866::decode(bytes);
    };
    EXPECT_EQ(reference(1), "п/п N 00001 20/03/26");
    EXPECT_EQ(reference(2), "п/п N 00002 20/03/26");
    EXPECT_EQ(reference(3), std::string(20, ' '));
    EXPECT_EQ(reference(4), "п/п N 00003 20/03/26");
}

// An edited order (start mode 11) is saved to the file it was opened from, whatever its number
// field says; a number field naming another stored order is refused.
TEST_F(PaymentOrders, AnEditedOrderIsSavedUnderItsOwnFile) {
    namespace fs = std::filesystem;
    for (int i = 0; i < 2; ++i) ASSERT_EQ(play("F10", {"declar", "10"}).status, 0);
    const auto second = read("doc/00002.imp");
    ASSERT_FALSE(second.empty());
    auto first = read("doc/00001.imp");

    // The first order's number field retyped to the second's: refused, both as they were.
    auto refused = play("Enter \"00002\" F10 screen Enter Esc \"н\"", {"declar", "11"});
    ASSERT_EQ(refused.status, 0) << refused.err;
    ASSERT_GE(refused.dumps.size(), 2u);
    EXPECT_TRUE(refused.dumps[refused.dumps.size() - 2].contains(
        "Документ с таким номером уже есть на диске"))
        << refused.dumps[refused.dumps.size() - 2].text();
    EXPECT_EQ(read("doc/00001.imp"), first);
    EXPECT_EQ(read("doc/00002.imp"), second);

    // A free number, then a blank one: each edit, the next one too, goes to doc\00001.imp.
    for (const auto& [number, date] : {std::pair{"00007", "8"}, std::pair{"     ", "9"}}) {
        SCOPED_TRACE(number);
        for (const std::string& keys : {std::string("Enter \"") + number + "\" F10",
                                        std::string("Enter Tab \"") + date + "\" F10"}) {
            ASSERT_EQ(play(keys, {"declar", "11"}).status, 0);
            EXPECT_NE(read("doc/00001.imp"), first) << keys;
            first = read("doc/00001.imp");
        }
        EXPECT_EQ(read("doc/00002.imp"), second);
        EXPECT_FALSE(fs::exists(root() / "doc" / "00007.imp"));
        EXPECT_FALSE(fs::exists(root() / "doc" / "00000.imp"));
    }
}

TEST_F(PaymentOrders, EscInTheCopiesWindowMakesNoOrder) {
    auto played = play("Enter Ctrl-F Esc Esc \"н\"", {"declar", "0"});
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_FALSE(std::filesystem::exists(root() / "doc" / "00001.imp"));
    EXPECT_TRUE(read("host/printer.prn").empty());
}

// A declaration with nothing in box B: Ctrl-F says why no order is made and asks nothing.
TEST_F(PaymentOrders, NothingInBoxBIsSaid) {
    auto played = play("Enter Ctrl-F screen Enter screen", {"declar", "1"});
    ASSERT_GE(played.dumps.size(), 2u) << played.err;
    EXPECT_TRUE(played.dumps[0].contains(" В графе B нет сумм: платежные поручения не составлены "))
        << played.dumps[0].text();
    EXPECT_FALSE(played.dumps[0].contains("Количество экземпляров")) << played.dumps[0].text();
    EXPECT_FALSE(played.dumps[1].contains("В графе B")) << played.dumps[1].text();
    EXPECT_TRUE(read("host/printer.prn").empty());
}

}  // namespace
}  // namespace gtd::test
