// The payment calculation through the gtd binary: a new import declaration of two goods items
// typed in (currency, rate, transport costs, values, countries, weights, preferences, the fee
// kind chosen) and saved; the file holds the computed boxes, worked out by hand below.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fixtures/record_fields.hpp"
#include "formats/declaration_file.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;

struct Payments : Scenario {
    std::string read(const std::string& relative) {
        std::ifstream in(root() / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(Payments, ANewDeclarationSavedWithItsComputedBoxes) {
    const std::string number = read("cnf/number.cnf").substr(0, 5);
    // A click on a field that is not the current one makes it current; the next click leaves
    // it (and runs its leave action).
    const std::string keys =
        "Enter "                                      // the first type: ИМ 0 40
        "click 39 8 \"2\" "                           // box 5: two goods items
        "click 4 17 \"001\" click 20 17 \"1.80\" "    // US dollars at 1.80, learnt
        "click 18 19 \"001\" click 29 20 \"50.00\" "  // transport 50.00 USD
        "click 39 8 PgDn "
        "click 58 13 \"1000.00\" click 48 4 \"276\" click 60 4 \"1.5\" "
        "click 73 4 \"00\" click 76 4 \"00\" click 58 13 PgDn "
        "\"500.00\" click 48 4 \"276\" click 60 4 \"0.5\" "
        "click 73 4 \"00\" click 76 4 \"00\" click 58 13 PgDn "
        "F2 Enter "  // box 47а: fee kind 10
        "Esc \"д\"";
    auto played = play(keys, {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    const auto file = read("doc/" + number + ".imd");
    auto d = decode_declaration(std::vector<std::uint8_t>(file.begin(), file.end()));
    ASSERT_TRUE(d) << played.final_screen().text();
    ASSERT_EQ(d->items.size(), 2u);
    const auto& h = d->header;
    const auto fee = payment_line_parts(kHeader.box47a_line1);

    // 1.80 x 50.00 = 90.00; 1.80 x 1500.00 + 90.00 = 2790.00 = box 12.
    EXPECT_EQ(field_string(h, kHeader.box22_contract_value), "1500.00");
    EXPECT_EQ(field_string(h, kHeader.additional_costs_national), "90.00");
    EXPECT_EQ(field_string(h, kHeader.box22_invoice_total), "2790.00");
    EXPECT_EQ(field_string(h, kHeader.box12_customs_value), "2790.00");
    // Two sheets (box 3 " 2"): 30 + 10 USD x 1.80 = 72.00 against 2790.00 x 0.2 / 100.
    EXPECT_EQ(field_string(h, kHeader.box3_sheets), " 2");
    EXPECT_EQ(field_string(h, fee.kind), "10");
    EXPECT_EQ(field_string(h, fee.base), "2790.00");
    EXPECT_EQ(field_string(h, fee.rate), "  40USD");
    EXPECT_EQ(field_string(h, fee.sum), "72.00");
    // Shares 90.00 x 1500 / 2000 = 67.50 and the rest; box 45 of item 2 = 2790.00 - 1867.50.
    const struct {
        const char *share, *national, *box45, *box46, *vat_base, *vat;
    } items[] = {{"67.50", "1867.50", "1867.50", "1", "1915.69", "383.13"},
                 {"22.50", "922.50", "922.50", "", "946.30", "189.26"}};
    for (std::size_t k = 0; k < 2; ++k) {
        const auto& item = d->items[k];
        EXPECT_EQ(field_string(item, kGoodsItem.transport_insurance_share), items[k].share) << k;
        EXPECT_EQ(field_string(item, kGoodsItem.box42_invoice_value_national), items[k].national)
            << k;
        EXPECT_EQ(field_string(item, kGoodsItem.box45_customs_value), items[k].box45) << k;
        EXPECT_EQ(field_string(item, kGoodsItem.box46_statistical_value), items[k].box46) << k;
        // VAT: (72.00 x box 45 / 2790.00 + box 45) x 20 / 100.
        EXPECT_EQ(field_string(item, box47_line(3).kind), "28") << k;
        EXPECT_EQ(field_string(item, box47_line(3).base), items[k].vat_base) << k;
        EXPECT_EQ(field_string(item, box47_line(3).rate), "20 %") << k;
        EXPECT_EQ(field_string(item, box47_line(3).sum), items[k].vat) << k;
    }
    EXPECT_EQ(field_string(h, box_b_line(1).kind), "10");
    EXPECT_EQ(field_string(h, box_b_line(1).amount), "72.00");
    EXPECT_EQ(field_string(h, box_b_line(4).kind), "28");
    EXPECT_EQ(field_string(h, box_b_line(4).separator), "-");
    EXPECT_EQ(field_string(h, box_b_line(4).amount), "572.39");
    EXPECT_EQ(field_string(h, box_c_line(1).kind), "10");
    EXPECT_EQ(field_string(h, box_c_line(4).kind), "28");
    // The typed rate was learnt for the US dollar.
    EXPECT_EQ(read("dat/chas.dat").substr(6, 11), "0011.8000  ");
}

// A rate that dat\chas.dat cannot take (here a folder stands in its place) is said once in
// the session, however many rates are typed after it.
TEST_F(Payments, AFailedRateLearningIsSaidOnce) {
    std::filesystem::remove(root() / "dat" / "chas.dat");
    std::filesystem::create_directory(root() / "dat" / "chas.dat");
    const std::string keys =
        "Enter "
        "click 4 17 \"001\" click 20 17 \"1.80\" click 18 19 screen Enter "  // learning fails
        "\"001\" click 29 20 \"50.00\" click 39 8 screen "                   // and again
        "Esc \"н\"";
    auto played = play(keys, {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 2u);
    const std::string said = "Ошибка записи файла курсов валют dat\\chas.dat";
    EXPECT_TRUE(played.dumps[0].contains(said)) << played.dumps[0].text();
    EXPECT_FALSE(played.dumps[1].contains(said)) << played.dumps[1].text();
}

TEST_F(Payments, F8ChecksTheDeclarationItemByItem) {
    // A key after the goods item, one after the closing message, then the form again.
    auto played = play("Enter F8 screen Enter screen Enter screen Esc \"н\"", {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 3u);
    EXPECT_TRUE(played.dumps[0].contains("В окне товара 01 не заполнена графа 33"))
        << played.dumps[0].text();
    EXPECT_FALSE(played.dumps[0].contains("Процедура проверки")) << played.dumps[0].text();
    EXPECT_TRUE(played.dumps[1].contains("Отсутствует информация в графе 47"))
        << played.dumps[1].text();
    EXPECT_TRUE(played.dumps[1].contains("Процедура проверки обнаружила 000"))
        << played.dumps[1].text();
    EXPECT_FALSE(played.dumps[2].contains("Процедура проверки")) << played.dumps[2].text();
}

}  // namespace
}  // namespace gtd::test
