// The goods import on a demo root: rows of an invoice table become goods items of a stored
// declaration with their rates, dictionary boxes and computed payments; every bad table is
// refused at its place with the declaration as it was.
#include "imports/goods_import.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/declaration_file.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "imports/demo_root_suite.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::imports {
namespace {

namespace fs = std::filesystem;
using formats::kGoodsItem;
using formats::kHeader;

// The tests of this suite share one root, so each works on a declaration number of its own and
// does not depend on what another has stored.
constexpr std::uint16_t kImported = 501, kRefusing = 502;

// Passing itself as the template argument gives this suite its own static scratch_, and with it a
// root of its own.
class DemoGoods : public DemoRootSuite<DemoGoods> {
  protected:
    // Declaration `to`: the header of sample 1 (ИМ 0 40, US dollars at 1.7800) and one goods
    // item as box 5 makes it.
    void store_new(std::uint16_t to) {
        // Starts from a stored sample so that the header has its currency and rate, which the
        // customs value below depends on.
        auto read = formats::read_declaration(files_, 1);
        ASSERT_TRUE(read.ok());
        formats::Declaration* declaration = &read.value;
        // Cuts the items to one and blanks it, so nothing of the sample's goods is left for the
        // import to find.
        declaration->items.resize(1);
        formats::blank_record(declaration->items[0]);
        formats::put_field(declaration->items[0], kGoodsItem.box32_item_number,
                           std::array<std::uint8_t, 3>{' ', ' ', '1'});
        // Sealing comes after the last change to the records and before they are stored, since it
        // has to cover the bytes that go into the file.
        formats::seal_records(declaration->header, declaration->items);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(formats::store_declaration(files_, to, declaration->header, declaration->items),
                  dos::error::none);
    }
    // Reads the raw bytes, so that a comparison notices any change in the file. The two zeros make
    // the five-digit name for a number of three digits: 502 gives 00502.imd. A file that cannot be
    // opened gives an empty string.
    std::string stored(std::uint16_t number) {
        std::ifstream in(scratch_ / "root" / "doc" / ("00" + std::to_string(number) + ".imd"),
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// A function that returns a value cannot use ASSERT, so a table that fails to parse is recorded as
// a failure and the test goes on with an empty one.
CsvTable table_of(std::string_view text) {
    auto read = read_csv_table(text);
    EXPECT_TRUE(std::holds_alternative<CsvTable>(read)) << std::get<InputFault>(read).why;
    return std::holds_alternative<CsvTable>(read) ? std::get<CsvTable>(read) : CsvTable{};
}

// Only the blanks at the end of a field are dropped. Leading ones stay, which is why the item
// number is compared as two blanks and a 1.
std::string text_of(std::span<const std::uint8_t> bytes) {
    std::string text = cp866::decode(bytes);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// An import ends in one of three ways: a fault with a place in the table, a plain reason without a
// place, or success. The first gets the prefix table, then line and column.
std::string describe_result(const GoodsImportResult& result) {
    if (const auto* fault = std::get_if<InputFault>(&result)) return describe("table", *fault);
    if (const auto* why = std::get_if<std::string>(&result)) return *why;
    return "imported";
}

TEST_F(DemoGoods, RowsBecomeItemsAsTheFormMakesThem) {
    store_new(kImported);
    // The two rows differ in form on purpose: a code with dots and one without, a decimal comma
    // and a decimal point, a quoted description with doubled quotes, and a number of packages left
    // empty.
    const auto done = import_goods(
        files_, kImported,
        table_of("Code;Description;Country of origin;Packages;Net weight;Gross weight;"
                 "Invoice value;Quantity\r\n"
                 "64.03.91.110;\"Обувь мужская кожаная на резиновой подошве, модель \"\"Лидер\"\", "
                 "размеры 40-45\";276;10;\"12,5\";14;1000.00;100\r\n"
                 "220300090;Пиво світле;804;;1;1.2;500;1000\r\n"),
        {});
    ASSERT_TRUE(std::holds_alternative<GoodsImported>(done)) << describe_result(done);
    EXPECT_EQ(std::get<GoodsImported>(done).added, 2u);
    EXPECT_EQ(std::get<GoodsImported>(done).items, 2u);

    // Reads the declaration back from the disk, so the checks below see what was stored and not
    // what the import had in memory.
    auto read = formats::read_declaration(files_, kImported);
    ASSERT_TRUE(read.ok());
    const formats::Declaration* d = &read.value;
    ASSERT_EQ(d->items.size(), 2u);  // the blank item of the new declaration replaced
    // The import has changed both header and items, so the records must have been sealed anew.
    EXPECT_TRUE(formats::records_sealed(d->header, d->items));
    EXPECT_EQ(text_of(formats::field_bytes(d->header, kHeader.box5_items)), "2");
    const auto& shoes = d->items[0];
    const auto box = [](const formats::GoodsItemRecord& item, formats::GoodsField f) {
        return text_of(formats::field_bytes(item, f));
    };
    EXPECT_EQ(box(shoes, kGoodsItem.box32_item_number), "  1");
    // The code keeps the dots it was written with, in box 33 and in the copy beside it.
    EXPECT_EQ(box(shoes, kGoodsItem.box33_code), "64.03.91.110");
    EXPECT_EQ(box(shoes, kGoodsItem.box33_code_loaded), "64.03.91.110");
    // box 31 at word boundaries, 40 characters a line
    EXPECT_EQ(box(shoes, kGoodsItem.box31_description.line(1)),
              "Обувь мужская кожаная на резиновой");
    EXPECT_EQ(box(shoes, kGoodsItem.box31_description.line(2)),
              "подошве, модель \"Лидер\", размеры 40-45");
    EXPECT_EQ(box(shoes, kGoodsItem.box34_country_name), "Германия");  // from dat\earth.dat
    // The table has no preference column, yet the box is filled with 00.
    EXPECT_EQ(box(shoes, kGoodsItem.box36_preference), "00");
    // Weights are written with three decimals and a point, whatever the table used: 12,5 becomes
    // 12.500.
    EXPECT_EQ(box(shoes, kGoodsItem.box38_net_weight), "12.500");
    EXPECT_EQ(box(shoes, kGoodsItem.box35_gross_weight), "14.000");
    EXPECT_EQ(box(shoes, kGoodsItem.box31_packages), "10");
    EXPECT_EQ(box(shoes, kGoodsItem.box31_quantity), "100");
    // the rates of the code, and the payments they give: 1.78 x 1000.00 = 1780.00, 15 % of it
    EXPECT_EQ(box(shoes, kGoodsItem.box45_customs_value), "1780.00");
    EXPECT_EQ(box(shoes, formats::box47_line(1).sum), "267.00");
    // the Ukrainian і as the Latin i the suite stores
    EXPECT_EQ(box(d->items[1], kGoodsItem.box31_description.line(1)), "Пиво свiтле");
    EXPECT_EQ(box(d->items[1], kGoodsItem.box34_country_name), "Украина");
    // Only the presence of the header's total is checked here, not its amount.
    EXPECT_NE(text_of(formats::field_bytes(d->header, kHeader.box12_customs_value)), "");
}

TEST_F(DemoGoods, EachBadTableIsRefusedAtItsPlaceAndChangesNothing) {
    store_new(kRefusing);
    const std::string before = stored(kRefusing);
    constexpr std::string_view kHead = "code,description,country,net,value\n";
    std::string hundred(kHead);
    for (int k = 0; k < 100; ++k) hundred += "640391110,Обувь,276,1,10\n";
    // Each reason begins with the line and column of the field at fault. In the second table the
    // code takes columns 1 to 9, the description 11 to 15 and the country 17 to 19, so the net
    // weight starts at 21. Where a good row comes before a bad one, the good row is not stored
    // either. The 300 letters exceed the 280 that 7 lines of 40 can take.
    const struct {
        std::string table;
        std::string place_and_why;
    } cases[] = {
        {"code,descripton\n640391110,x\n", "table:1:6: unknown column \"descripton\""},
        {std::string(kHead) + "640391110,Обувь,276,\"1.5.0\",10\n",
         "table:2:21: \"1.5.0\" is no number of at most 10 characters and 3 decimals"},
        {std::string(kHead) + "640391110,Обувь,276,1,10.005\n",
         "table:2:23: \"10.005\" is no number of at most 12 characters and 2 decimals"},
        {std::string(kHead) + "640391110,Обувь,276,1,10\n999999999,Обувь,276,1,10\n",
         "table:3:1: goods code 999999999 is not in the rate base"},
        {std::string(kHead) + "6403911,Обувь,276,1,10\n",
         "table:2:1: \"6403911\" is no goods code of 9 digits"},
        {std::string(kHead) + "640391110,Обувь,999,1,10\n",
         "table:2:17: code 999 is not in dat\\earth.dat"},
        {std::string(kHead) + "640391110," + std::string(300, 'x') + ",276,1,10\n",
         "table:2:11: the description is longer than box 31's 7 lines of 40"},
        {hundred, "table:101:1: goods item 100: a declaration holds at most 99"},
    };
    for (const auto& c : cases) {
        const auto result = import_goods(files_, kRefusing, table_of(c.table), {});
        // Only the beginning of the reason is compared, so a message may go on after the part
        // given here.
        EXPECT_EQ(describe_result(result).substr(0, c.place_and_why.size()), c.place_and_why);
        EXPECT_EQ(stored(kRefusing), before) << c.place_and_why;
    }
    // the declaration open in the form of another workstation: its lock is taken
    {
        // A second Files object on the same folders plays the other workstation. Its lock is kept
        // in held, which has to outlive the call of import_goods.
        dos::Files other(dos::DriveMap{scratch_ / "root", scratch_ / "a", scratch_ / "b"});
        auto held = other.lock(formats::declaration_path(kRefusing), dos::LockWait::no);
        ASSERT_TRUE(held.ok());
        const auto result = import_goods(
            files_, kRefusing, table_of(std::string(kHead) + "640391110,x,276,1,10\n"), {});
        // The table itself is in order here, so the reason names the declaration's file and has no
        // line or column.
        EXPECT_EQ(describe_result(result), "doc\\00502.imd is open on another workstation");
        EXPECT_EQ(stored(kRefusing), before);
    }
    // a table cut off inside a quoted field is refused by its reader, before any declaration
    const auto cut = read_csv_table(std::string(kHead) + "640391110,\"Обувь");
    ASSERT_TRUE(std::holds_alternative<InputFault>(cut));
    EXPECT_EQ(describe("table", std::get<InputFault>(cut)),
              "table:2:11: the quoted field is not closed (is the file cut off?)");
}

}  // namespace
}  // namespace gtd::imports
