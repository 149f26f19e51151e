// gtd goods-import through the binary on a demo root: a table of 99 rows imported into a new
// declaration, which then opens in the form, carries every box the same 99 items typed into the
// form give (box 31's description aside: code selection brings the tariff's text there, the
// table its own); and each bad table refused at its place with the declaration as it was.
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

namespace fs = std::filesystem;
using formats::kGoodsItem;
using formats::kHeader;

struct Row {
    std::string code, country, packages, net, gross, value, quantity;
};

// 99 goods items of two codes whose selection takes Enter twice: shoes with a duty per cent or
// per pair, beer with a duty per litre and excise.
std::vector<Row> rows() {
    std::vector<Row> made;
    for (int k = 1; k <= 99; ++k) {
        const bool shoes = k % 2;
        made.push_back({shoes ? "640391110" : "220300090", k % 3 ? "276" : "804", std::to_string(k),
                        std::to_string(k) + ".5", std::to_string(k + 1),
                        std::to_string(100 * k) + ".00", std::to_string(10 * k)});
    }
    return made;
}

std::string table_of(const std::vector<Row>& rows) {
    std::string table = "\xEF\xBB\xBFКод;Опис;Країна;Місць;Нетто;Брутто;Вартість;Кількість\r\n";
    for (const auto& r : rows)
        table += r.code + ";\"Товар, модель \"\"" + r.packages + "\"\"\";" + r.country + ";" +
                 r.packages + ";" + r.net + ";" + r.gross + ";" + r.value + ";" + r.quantity +
                 "\r\n";
    return table;
}

// One item typed as an operator does: code selection from box 33 (F2, F6, the code, Enter on
// the heading and on the code, F10 taking the tariff's description as it stands), then box 42 (58
// 13), box 34 (48 4), box 35 (60 4), box 36 (73 4, 76 4), box 38 (58 7), the packages (15 9), the
// quantity (27 9); PgDn to the next.
std::string typed(const Row& r) {
    return "F2 F6 \"" + r.code + "\" Enter Enter F10 click 58 13 \"" + r.value +
           "\" click 48 4 \"" + r.country + "\" click 60 4 \"" + r.gross +
           "\" click 73 4 \"00\" click 76 4 \"00\" " + "click 58 7 \"" + r.net +
           "\" click 15 9 \"" + r.packages + "\" click 27 9 \"" + r.quantity +
           "\" click 58 13 PgDn ";
}

// A new import declaration (the first type, ИМ 0 40), US dollars at 1.80.
constexpr std::string_view kNewDeclaration = "Enter click 4 17 \"001\" click 20 17 \"1.80\" ";

struct GoodsImport : Scenario {
    std::uint16_t next_number() {
        std::ifstream counter(root() / "cnf" / "number.cnf");
        std::string digits(5, ' ');
        counter.read(digits.data(), 5);
        return static_cast<std::uint16_t>(std::stoi(digits));
    }
    fs::path write(const std::string& name, const std::string& text) {
        const auto path = scratch_.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string stored(std::uint16_t number) {
        std::ifstream in(root() / "doc" / formats::declaration_path(number).substr(4),
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::optional<formats::Declaration> declaration(std::uint16_t number) {
        const std::string file = stored(number);
        return formats::decode_declaration(
            std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    }
    ProcessResult import(std::uint16_t number, const fs::path& table) {
        return run_gtd({"goods-import", "--root", root().string(), "--declaration",
                        std::to_string(number), table.string()});
    }
    // A new declaration saved from the form with the keys between its opening and the save.
    std::uint16_t new_declaration(const std::string& keys) {
        const auto number = next_number();
        const auto played =
            play(std::string(kNewDeclaration) + keys + "Esc \"д\"", {"declar", "1"});
        EXPECT_EQ(played.status, 0) << played.err << played.final_screen().text();
        return number;
    }
};

// The bytes where two records differ, but for box 31's description and the seal.
template <std::size_t N>
std::string differences(const std::array<std::uint8_t, N>& got,
                        const std::array<std::uint8_t, N>& wanted,
                        std::initializer_list<formats::Field<N>> passed_over) {
    std::string said;
    for (std::size_t at = 0; at < N; ++at) {
        bool over = false;
        for (const auto& f : passed_over) over |= at >= f.offset && at < f.offset + f.width;
        if (!over && got[at] != wanted[at])
            said += std::to_string(at) + ": '" + cp866::decode(std::span(got).subspan(at, 1)) +
                    "' for '" + cp866::decode(std::span(wanted).subspan(at, 1)) + "'\n";
    }
    return said;
}

TEST_F(GoodsImport, NinetyNineRowsGiveTheBoxesOfTheSameItemsTyped) {
    const auto table = rows();
    std::string keys = "click 39 8 \"99\" click 39 8 PgDn ";
    for (std::size_t k = 0; k < table.size(); ++k)
        keys += typed(table[k]) + (k + 1 < table.size() ? "click 66 1 " : "");
    const auto by_hand = new_declaration(keys);
    const auto imported = new_declaration("");

    const auto done = import(imported, write("invoice.csv", table_of(table)));
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find("99 goods items added, 99 in all"), std::string::npos) << done.out;
    EXPECT_NE(done.out.find("Процедура проверки обнаружила"), std::string::npos) << done.out;

    const auto typed_one = declaration(by_hand), imported_one = declaration(imported);
    ASSERT_TRUE(typed_one && imported_one);
    ASSERT_EQ(imported_one->items.size(), 99u);
    ASSERT_EQ(typed_one->items.size(), 99u);
    // where the cursor stood on each screen is the editor's, not the declaration's
    EXPECT_EQ(differences(imported_one->header, typed_one->header,
                          {kHeader.declaration_number, kHeader.last_field_numbers, kHeader.crc}),
              "");
    for (std::size_t k = 0; k < 99; ++k)
        EXPECT_EQ(differences(imported_one->items[k], typed_one->items[k],
                              {kGoodsItem.box31_description, kGoodsItem.crc}),
                  "")
            << "goods item " << k + 1;

    // opened in the form from the list of doc (the last one there), its box 12 and goods item
    // 99 shown; left without saving
    std::size_t listed = 0;
    for (const auto& entry : fs::directory_iterator(root() / "doc"))
        listed += entry.path().extension() == ".imd";
    std::string to_last;
    for (std::size_t k = 1; k < listed; ++k) to_last += "Down ";
    const auto opened =
        play(to_last + "Enter screen Ctrl-F4 \"99\" Enter screen Esc \"н\"", {"declar", "0"});
    ASSERT_EQ(opened.status, 0) << opened.err << opened.final_screen().text();
    ASSERT_GE(opened.dumps.size(), 2u);
    const auto box12 =
        cp866::decode(formats::field_bytes(typed_one->header, kHeader.box12_customs_value));
    ASSERT_TRUE(box12[0] >= '1' && box12[0] <= '9') << box12;
    EXPECT_TRUE(opened.dumps[0].contains(box12.substr(0, box12.find(' '))))
        << box12 << "\n"
        << opened.dumps[0].text();
    EXPECT_TRUE(opened.dumps[1].contains("32.Тов. 99")) << opened.dumps[1].text();
    const auto box45 =
        cp866::decode(formats::field_bytes(typed_one->items[98], kGoodsItem.box45_customs_value));
    ASSERT_TRUE(box45[0] >= '1' && box45[0] <= '9') << box45;
    EXPECT_TRUE(opened.dumps[1].contains(box45.substr(0, box45.find(' '))))
        << box45 << "\n"
        << opened.dumps[1].text();
}

// A duty in ECU per litre takes the table's quantity for ECU: beer, 500 USD at 1.80, 1000 litres
// at 0.1 ECU and 2.21 грн the ECU owes 221.00 duty, as the same item typed with box 31's
// "Кол-во для Э К Ю"; without the column the duty line stays empty.
TEST_F(GoodsImport, AnEcuQuantityColumnGivesTheDutyPerUnit) {
    const auto number = new_declaration("");
    const auto done =
        import(number, write("beer.csv", "code;value;ecu quantity\n220300090;500;1000\n"));
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find(": 1 goods item added, 1 in all"), std::string::npos) << done.out;
    const auto d = declaration(number);
    ASSERT_TRUE(d && d->items.size() == 1);
    const auto field = [&](formats::GoodsField f) {
        auto t = cp866::decode(formats::field_bytes(d->items[0], f));
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    };
    EXPECT_EQ(field(kGoodsItem.ecu_quantity), "1000");
    EXPECT_EQ(field(formats::box47_line(1).kind), "20");
    EXPECT_EQ(field(formats::box47_line(1).sum), "221.00");
}

TEST_F(GoodsImport, EachBadTableIsRefusedAtItsPlaceAndChangesNothing) {
    const auto number = new_declaration("");
    const std::string before = stored(number);
    const std::string head = "code;description;country;net;value\n";
    std::string hundred = head;
    for (int k = 0; k < 100; ++k) hundred += "640391110;Обувь;276;1;10\n";
    const struct {
        std::string name, table, says;
    } cases[] = {
        {"column.csv", "code;descripton\n640391110;x\n", ":1:6: unknown column \"descripton\""},
        {"number.csv", head + "640391110;Обувь;276;\"1,5,0\";10\n",
         ":2:21: \"1,5,0\" is no number of at most 10 characters and 3 decimals"},
        {"code.csv", head + "640391110;Обувь;276;1;10\n999999999;Обувь;276;1;10\n",
         ":3:1: goods code 999999999 is not in the rate base"},
        {"cut.csv", head + "640391110;\"Обувь", ":2:11: the quoted field is not closed"},
        {"width.csv", head + "640391110;Обувь;276;1\n", ":2:1: 4 fields where the header has 5"},
        {"many.csv", hundred, ":101:1: goods item 100: a declaration holds at most 99"},
    };
    for (const auto& c : cases) {
        const auto path = write(c.name, c.table);
        const auto refused = import(number, path);
        EXPECT_EQ(refused.status, 1) << c.name;
        EXPECT_NE(refused.err.find(path.string() + c.says), std::string::npos)
            << c.name << ": " << refused.err;
        EXPECT_EQ(stored(number), before) << c.name;
    }
    const auto missing = import(9999, write("good.csv", head + "640391110;Обувь;276;1;10\n"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("doc\\09999.imd: no such declaration"), std::string::npos)
        << missing.err;
}

}  // namespace
}  // namespace gtd::test
