// The payments of goods items whose codes are chosen in code selection, through the gtd binary:
// a new import declaration of three items (F2 on box 33, F6 and the code, Enter), one with a
// rate per unit in ECU, one with excise, one through the duty variant window; the computed
// boxes and the payment orders of box B against figures worked out by hand below. And demo
// declaration 1, whose item chosen again keeps its duty.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "fixtures/record_fields.hpp"
#include "formats/declaration_file.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "platform/text/cp866.hpp"
#include "preview/printed_page.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;

struct ChosenCodes : Scenario {
    std::vector<std::uint8_t> read(const std::string& relative) {
        std::ifstream in(root() / relative, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    std::optional<Declaration> declaration(const std::string& number) {
        return decode_declaration(read("doc/" + number + ".imd"));
    }
};

// Each printed order's amount (row 11 from column 14), in order.
std::vector<std::string> order_amounts(const std::vector<std::uint8_t>& job) {
    std::vector<std::string> amounts;
    for (const auto& page : preview::read_job(job)) {
        std::istringstream lines(page.text());
        std::string line;
        for (int row = 0; row <= 11 && std::getline(lines, line); ++row) {
        }
        const auto bytes = cp866::encode(line);
        std::string amount = bytes.size() > 14 ? cp866::decode(std::span(bytes).subspan(14)) : "";
        amounts.push_back(amount.substr(0, amount.find(' ')));
    }
    return amounts;
}

// One goods item typed from box 33 on: F2 starts code selection there; then box 42 at column 58
// row 13, country 48 4, gross weight 60 4, preferences 73 4 and 76 4, quantity in ECU units
// 27 10; PgDn to the next item.
std::string goods_item(const std::string& code_keys, const std::string& value,
                       const std::string& gross, const std::string& ecu_quantity) {
    std::string keys = "F2 F6 \"" + code_keys + " F10 ";
    keys += "click 58 13 \"" + value + "\" click 48 4 \"276\" click 60 4 \"" + gross +
            "\" click 73 4 \"00\" click 76 4 \"00\" ";
    if (!ecu_quantity.empty()) keys += "click 27 10 \"" + ecu_quantity + "\" ";
    return keys + "click 58 13 PgDn ";
}

// Import ИМ 0 40 (duty, excise and VAT charged), US dollars at 1.80, no transport costs, ECU at
// 2.2100 (dat\chas.dat), VAT 20 %, fee kind 10: 0.2 % or 30 USD + 10 USD for the second sheet.
//   item 1  64.03.91.110  1000.00 USD  duty 15 % or 1 ECU a pair, 100 pairs; no excise
//   item 2  22.03.00.090   500.00 USD  duty 0.1 ECU a litre, 1000 litres; excise 20 %
//   item 3  87.03.23.110  5000.00 USD  duty variant 2 of the window: 5 %; excise 10 %
// Box 12 = 1.80 x 6500.00 = 11700.00; boxes 45 1800.00, 900.00 and the rest 9000.00; fee
// max(23.40, 40 USD x 1.80 = 72.00) = 72.00, the items' parts 72.00 x box 45 / 11700.00 (cut):
// 11.07, 5.53, 55.38.
//   item 1  duty 1800.00 x 15 % = 270.00 against 2.21 x 100 x 1 = 221.00: ad valorem
//           VAT (11.07 + 1800.00 + 270.00) = 2081.07 x 20 % = 416.21
//   item 2  duty 2.21 x 1000 x 0.1 = 221.00, no per-cent rate: specific, the quantity as base
//           excise (5.53 + 900.00 + 221.00) = 1126.53 x 20 % = 225.30
//           VAT (1126.53 + 225.30) = 1351.83 x 20 % = 270.36
//   item 3  duty 9000.00 x 5 % = 450.00; excise (55.38 + 9000.00 + 450.00) = 9505.38 x 10 %
//           = 950.53; VAT (9505.38 + 950.53) = 10455.91 x 20 % = 2091.18
// Box B: 72.00; duty 941.00; excise 1175.83; VAT 2777.75.
TEST_F(ChosenCodes, ThreeItemsChosenInCodeSelectionPayAsWorkedOut) {
    const auto counters = read("cnf/number.cnf");
    const std::string number(counters.begin(), counters.begin() + 5);
    const std::string keys =
        "Enter "                                                     // the first type: ИМ 0 40
        "click 39 8 \"3\" click 4 17 \"001\" click 20 17 \"1.80\" "  // 3 items, USD at 1.80
        "click 39 8 PgDn " +
        goods_item("640391110\" Enter Enter", "1000.00", "1.5", "100") +
        "click 66 1 " +  // the next item opens on box 42: box 33 made current
        goods_item("220300090\" Enter Enter", "500.00", "1.0", "1000") + "click 66 1 " +
        // the archive offer refused, duty variant 2 taken in the window
        goods_item("870323110\" Enter Enter \"н\" Down Enter", "5000.00", "2.0", "") +
        "F2 Enter "  // box 47а: fee kind 10
        "Ctrl-F \"1\" Enter Esc \"д\"";
    auto played = play(keys, {"--date", "2026-03-20", "declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    auto d = declaration(number);
    ASSERT_TRUE(d) << played.final_screen().text();
    ASSERT_EQ(d->items.size(), 3u);
    const auto& h = d->header;
    const auto fee = payment_line_parts(kHeader.box47a_line1);
    EXPECT_EQ(field_string(h, kHeader.box12_customs_value), "11700.00");
    EXPECT_EQ(field_string(h, fee.kind), "10");
    EXPECT_EQ(field_string(h, fee.base), "11700.00");
    EXPECT_EQ(field_string(h, fee.rate), "  40USD");
    EXPECT_EQ(field_string(h, fee.sum), "72.00");

    struct Line {
        const char *kind, *base, *rate, *sum;
    };
    const struct {
        const char *code, *national, *box45, *box46;
        Line duty, excise, vat;
    } items[] = {
        {"64.03.91.110",
         "1800.00",
         "1800.00",
         "1",
         {"20", "1800.00", "15.0 %", "270.00"},
         {"", "", "", ""},
         {"28", "2081.07", "20 %", "416.21"}},
        {"22.03.00.090",
         "900.00",
         "900.00",
         "",
         {"20", "1000", "0.1", "221.00"},
         {"27", "1126.53", "20.0 %", "225.30"},
         {"28", "1351.83", "20 %", "270.36"}},
        {"87.03.23.110",
         "9000.00",
         "9000.00",
         "9",
         {"20", "9000.00", "5.0 %", "450.00"},
         {"27", "9505.38", "10.0 %", "950.53"},
         {"28", "10455.91", "20 %", "2091.18"}},
    };
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE("item " + std::to_string(k + 1));
        const auto& item = d->items[k];
        const auto& e = items[k];
        EXPECT_EQ(field_string(item, kGoodsItem.box33_code), e.code);
        EXPECT_EQ(field_string(item, kGoodsItem.box42_invoice_value_national), e.national);
        EXPECT_EQ(field_string(item, kGoodsItem.box45_customs_value), e.box45);
        EXPECT_EQ(field_string(item, kGoodsItem.box46_statistical_value), e.box46);
        for (int n = 1; n <= 3; ++n) {
            const Line& line = n == 1 ? e.duty : n == 2 ? e.excise : e.vat;
            const auto f = box47_line(n);
            EXPECT_EQ(field_string(item, f.kind), line.kind) << "line " << n;
            EXPECT_EQ(field_string(item, f.base), line.base) << "line " << n;
            EXPECT_EQ(field_string(item, f.rate), line.rate) << "line " << n;
            EXPECT_EQ(field_string(item, f.sum), line.sum) << "line " << n;
        }
    }
    const char* box_b[][2] = {
        {"10", "72.00"}, {"20", "941.00"}, {"27", "1175.83"}, {"28", "2777.75"}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(field_string(h, box_b_line(k).kind), box_b[k - 1][0]) << "box B line " << k;
        EXPECT_EQ(field_string(h, box_b_line(k).amount), box_b[k - 1][1]) << "box B line " << k;
        EXPECT_EQ(field_string(h, box_b_line(k).letters), "грн") << "box B line " << k;
        EXPECT_EQ(field_string(h, box_c_line(k).kind), box_b[k - 1][0]) << "box C line " << k;
    }
    // One payment order for each line of box B, each for its sum.
    EXPECT_EQ(order_amounts(read("host/printer.prn")),
              (std::vector<std::string>{"72.00", "941.00", "1175.83", "2777.75"}));
}

// Demo declaration 1: item 1's code (84.71.20.900, duty 10 % of 22250.00) chosen again through
// code selection brings the same rates, so its duty and VAT base stay.
TEST_F(ChosenCodes, TheDemoItemChosenAgainKeepsItsDuty) {
    auto played = play("Enter PgDn F2 F6 \"847120900\" Enter Enter F10 Esc \"д\"", {"declar", "0"});
    ASSERT_EQ(played.status, 0) << played.err;
    auto d = declaration("00001");
    ASSERT_TRUE(d) << played.final_screen().text();
    const auto& item = d->items[0];
    EXPECT_EQ(field_string(item, kGoodsItem.box33_code), "84.71.20.900");
    EXPECT_TRUE(
        field_string(item, kGoodsItem.box31_description).starts_with("Вычислительные машины"));
    EXPECT_EQ(field_string(item, box47_line(1).base), "22250.00");
    EXPECT_EQ(field_string(item, box47_line(1).rate), "10.0 %");
    EXPECT_EQ(field_string(item, box47_line(1).sum), "2225.00");
    EXPECT_EQ(field_string(item, box47_line(3).base), "24519.49");
    EXPECT_EQ(field_string(d->header, box_b_line(2).amount), "2474.20");  // with item 2's 249.20
}

}  // namespace
}  // namespace gtd::test
