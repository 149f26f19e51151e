// The type description files and the sample declarations of a new root.
#include "mkroot/type_description_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "formats/crc32.hpp"
#include "formats/declaration_counter.hpp"
#include "formats/declaration_file.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "mkroot/demo_root.hpp"
#include "mkroot/sample_declarations.hpp"

namespace gtd::mkroot {
namespace {

namespace fs = std::filesystem;
using formats::TypeField;
using formats::TypeLayout;

const fs::path kData = fs::path(GTD_SOURCE_DIR) / "data";

// Loads the layout of one type from the shipped sources. A failure is recorded and an empty layout
// returned, because the fatal ASSERT macros cannot be used in a function that returns a value; the
// caller's own checks then run on the empty layout.
TypeLayout shipped(std::uint8_t type) {
    for (const auto& s : kTypeDescriptionSources)
        if (s.type_number == type) {
            auto layout = load_type_description(kData, s);
            EXPECT_TRUE(layout.ok()) << layout.error.text();
            return layout.value_or(TypeLayout{});
        }
    ADD_FAILURE() << "no source for type " << int{type};
    return {};
}

// The result points into the vector passed in, so the layout has to outlive it. An id that is not
// listed gives null, which the callers test before they read the field.
const TypeField* with_id(const std::vector<TypeField>& fields, std::uint16_t id) {
    auto it = std::find_if(fields.begin(), fields.end(), [&](auto& f) { return f.id == id; });
    return it == fields.end() ? nullptr : &*it;
}

// Every field of the editor's layout lies inside one box of the record, and together (box 1 as
// a whole aside) they cover every byte but the layout number and the CRC-32 exactly once.
template <std::size_t N, std::size_t Count>
void expect_cover(const std::vector<TypeField>& fields,
                  const std::array<formats::Field<N>, Count>& boxes, std::size_t skipped_byte,
                  std::uint16_t aggregate_id) {
    // Counts how many fields claim each byte, so that a gap shows as 0 and an overlap as 2.
    std::vector<int> cover(N, 0);
    for (const auto& f : fields) {
        SCOPED_TRACE(f.id);
        // The aggregate spans bytes that its parts list again; counting it would make them all
        // look claimed twice.
        if (f.id == aggregate_id) continue;
        auto box = std::find_if(boxes.begin(), boxes.end(), [&](auto& b) {
            return f.offset >= b.offset && f.offset + f.length <= b.end();
        });
        EXPECT_NE(box, boxes.end()) << "the field straddles two boxes";
        for (std::size_t i = f.offset; i < std::size_t{f.offset} + f.length; ++i) ++cover[i];
    }
    // The size of the CRC is added to i rather than taken from N, so the unsigned arithmetic
    // cannot wrap. The loop stops before the checksum bytes.
    for (std::size_t i = 0; i + formats::kCrc32Size < N; ++i)
        EXPECT_EQ(cover[i], i == skipped_byte ? 0 : 1) << "byte " << i;
}

TEST(TypeDescriptionData, TheEditorsLayoutListsEveryFieldOfBothRecords) {
    const auto layout = shipped(39);
    EXPECT_EQ(layout.header_length, formats::kHeaderSize);
    EXPECT_EQ(layout.goods_item_length, formats::kGoodsItemSize);
    // Field 2 is box 1 as a whole. Its parts have ids of their own, 176 to 178 in the next test,
    // and these do the covering.
    expect_cover(layout.header_fields, formats::kHeader.all(),
                 formats::kHeader.layout_number.offset, 2);
    // The goods record has no layout number to leave out. Its full size is passed as the skipped
    // byte, an index the loop never reaches, so each byte before the CRC must be covered.
    expect_cover(layout.goods_fields, formats::kGoodsItem.all(), formats::kGoodsItemSize, 0);
}

TEST(TypeDescriptionData, TheIdsTheListAndTheExportReadSitWhereTheirBoxesAre) {
    using formats::kGoodsItem;
    using formats::kHeader;
    const auto layout = shipped(39);
    struct Header {
        std::uint16_t id;
        formats::HeaderField field;
    };
    // Pairs an id from the description file with the box that the record layout gives for it.
    // Where a box has several lines, the id stands for the one line named here and not for the
    // whole box.
    const Header header[] = {
        {140, kHeader.declaration_number},
        {141, kHeader.box54_date},
        {5, kHeader.box2_name.line(1)},
        {10, kHeader.box8_name.line(1)},
        {176, kHeader.box1_part1},
        {177, kHeader.box1_part2},
        {178, kHeader.box1_part3},
        {15, kHeader.box5_items},
        {51, kHeader.box20_terms_letters},
        {79, kHeader.box29_office_name},
        {56, kHeader.box22_currency_letters},
        {60, kHeader.box22_contract_value},
        {57, kHeader.box23_contract_rate},
        {28, kHeader.box11_country_name},
        {63, kHeader.box22_invoice_total},
        {61, kHeader.national_currency_letters},
        {4, kHeader.box2_code},
        {84, kHeader.box12_customs_value},
        {136, kHeader.box54_place},
        {144, kHeader.box_a.line(3)},
    };
    for (const auto& h : header) {
        SCOPED_TRACE(h.id);
        auto f = with_id(layout.header_fields, h.id);
        // Fatal, because the next lines read through the pointer; a missing id therefore ends the
        // whole test and not just this round. The trace names the id.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->offset, h.field.offset);
        EXPECT_EQ(f->length, h.field.width);
    }
    struct Goods {
        std::uint16_t id;
        formats::GoodsField field;
    };
    const Goods goods[] = {
        {1, kGoodsItem.box33_code},
        {3, kGoodsItem.box31_description.line(1)},
        {6, kGoodsItem.box31_description.line(4)},
        {10, kGoodsItem.box31_line8},
        {22, kGoodsItem.box38_net_weight},
        {76, kGoodsItem.box32_item_number},
        {75, kGoodsItem.box46_statistical_value},
    };
    for (const auto& g : goods) {
        SCOPED_TRACE(g.id);
        auto f = with_id(layout.goods_fields, g.id);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->offset, g.field.offset);
        EXPECT_EQ(f->length, g.field.width);
    }
}

TEST(TypeDescriptionData, TheOlderLayoutLacksSomeFieldsAndHasOthersShorterOrElsewhere) {
    // The loop walks the fields of type 39 and looks each one up in type 38. Ids that exist in the
    // older layout alone are not counted, and one field can count as both shorter and moved.
    const auto older = shipped(38), editor = shipped(39);
    int missing = 0, shorter = 0, moved = 0;
    using Table = std::vector<TypeField> TypeLayout::*;
    // Ids are unique within one record but not across both: 10 is a line of box 8 in the header
    // and a line of box 31 in the goods. The member pointer keeps each lookup in the matching
    // list.
    for (Table kind : {&TypeLayout::header_fields, &TypeLayout::goods_fields})
        for (const auto& f : editor.*kind) {
            auto o = with_id(older.*kind, f.id);
            // Each comparison adds 0 or 1. The test of o in the next two lines keeps a missing
            // field from being read.
            missing += o == nullptr;
            shorter += o && o->length < f.length;
            moved += o && o->offset != f.offset;
        }
    EXPECT_GT(missing, 0);
    EXPECT_GT(shorter, 0);
    EXPECT_GT(moved, 0);
    EXPECT_LT(older.header_length, editor.header_length);
}

TEST(TypeDescriptionData, ASourceThatDescribesNoSoundLayoutIsRefused) {
    const std::string lengths = "record | header | 40\nrecord | goods | 20\n";
    struct Case {
        std::string source, reason;
    };
    const Case cases[] = {
        {lengths + "header | 1 | 30 | 8 | into the CRC-32", "line 3: the field reaches"},
        {lengths + "goods | 1 | 0 | 4 | a\ngoods | 1 | 4 | 4 | b",
         "line 4: this id is given twice"},
        {"header | 1 | 0 | 4 | before its length", "line 1: the record's length must come"},
        {"record | header | 40\n", "the length of every record"},
        {lengths + "header | x | 0 | 4 | a", "line 3: id, offset and length"},
        {lengths + "footer | 1 | 0 | 4 | a", "line 3: expected"},
        {lengths + "record | goods | 30", "line 3: the record's length is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        auto built = compile_type_description(c.source);
        EXPECT_FALSE(built.ok());
        // A search backwards from position 0 can match at the start only, so the line number has
        // to open the message.
        EXPECT_EQ(built.error.text().rfind(c.reason, 0), 0u) << built.error.text();
    }
}

// Builds a complete demo root in a scratch directory for each test and opens it through the DOS
// file layer, so the tests read the result by the same paths and readers as the programs.
class DeclarationsOfTheDemoRoot : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gtd-types-XXXXXX").string();
        // mkdtemp writes the final name over the six X in place, so the string must be modifiable
        // and is taken as the path only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        auto built = build_demo_root(dir_ / "root", kData, {});
        ASSERT_TRUE(built.ok()) << built.error.text();
        files_ = std::make_unique<dos::Files>(dos::DriveMap{dir_ / "root", dir_ / "a", dir_ / "b"});
    }
    // Runs after a failed SetUp too, so a build that breaks off halfway leaves no directory
    // behind.
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
    std::unique_ptr<dos::Files> files_;
};

TEST_F(DeclarationsOfTheDemoRoot, HoldsBothTypeDescriptionsAsTheProgramsReadThem) {
    for (const auto& s : kTypeDescriptionSources) {
        SCOPED_TRACE(int{s.type_number});
        auto d = formats::read_type_description(*files_, s.type_number);
        ASSERT_TRUE(d.ok());
        // Compares what the built root gives back with the layout compiled straight from the
        // source file, so a field lost or changed in writing or reading shows here.
        EXPECT_EQ(d.value.layout().header_fields, shipped(s.type_number).header_fields);
        EXPECT_EQ(d.value.layout().goods_fields, shipped(s.type_number).goods_fields);
    }
}

TEST_F(DeclarationsOfTheDemoRoot, HoldsThreeSealedSampleDeclarationsAndTheCounterGoesOnAfterThem) {
    using formats::kGoodsItem;
    using formats::kHeader;
    for (std::uint16_t number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        auto read = formats::read_declaration(*files_, number);
        ASSERT_TRUE(read.ok());
        const formats::Declaration* d = &read.value;
        EXPECT_TRUE(formats::records_sealed(d->header, d->items));
        EXPECT_EQ(d->header[kHeader.layout_number.offset], 39);
        auto digits = formats::number_digits(number);
        // Compares just as many bytes as there are digits, starting at the first byte of the
        // field.
        EXPECT_TRUE(
            std::equal(digits.begin(), digits.end(),
                       formats::field_bytes(d->header, kHeader.declaration_number).begin()));
        auto count = std::to_string(d->items.size());
        // Compares the first digit alone, which is enough while a sample has fewer than ten items.
        EXPECT_EQ(formats::field_bytes(d->header, kHeader.box5_items)[0], count[0]);
        EXPECT_FALSE(formats::field_is_blank(d->header, kHeader.box2_name.line(1)));
        for (std::size_t k = 0; k < d->items.size(); ++k) {
            auto item_number = formats::field_bytes(d->items[k], kGoodsItem.box32_item_number);
            // The number stands at the right of a field of three, so its last digit is at index 2;
            // the item at k = 0 must show 1.
            EXPECT_EQ(item_number[2], '1' + k);
            EXPECT_FALSE(formats::field_is_blank(d->items[k], kGoodsItem.box33_code));
        }
    }
    // Number 4 must be unused as well as next in the counter, or the first new declaration would
    // meet an existing file.
    EXPECT_FALSE(files_->exists(formats::declaration_path(4)));
    EXPECT_EQ(formats::peek_declaration_number(*files_), 4);
}

// A sample item whose code the demo rate base lacks would open with rates the tariff does not
// give: the build stops and names the code.
TEST(SampleDeclarations, ACodeTheDemoRateBaseLacksStopsTheBuild) {
    std::string pattern = (fs::temp_directory_path() / "gtd-samples-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // The fault is put into a copy, so the shipped samples stay as they are.
    fs::copy(kData, dir / "data", fs::copy_options::recursive);
    const fs::path samples = dir / "data" / "doc" / "samples.txt";
    std::string text;
    {
        // The inner block closes the input before the same file is opened for writing. Binary mode
        // keeps the bytes and line ends as they are.
        std::ifstream in(samples, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The quotes belong to the search text: 12 characters of code and 2 quotes make the 14
    // replaced below. The new code has the same length, so nothing else in the file moves.
    const auto at = text.find("\"84.71.20.900\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 14, "\"84.71.20.990\"");
    // The unnamed stream is destroyed at the end of this statement, which writes the text out
    // before the build reads it.
    std::ofstream(samples, std::ios::binary) << text;
    auto built = build_demo_root(dir / "root", dir / "data", {});
    EXPECT_FALSE(built.ok());
    EXPECT_NE(built.error.text().find("goods code 847120990 is not in the demo rate base"),
              std::string::npos)
        << built.error.text();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gtd::mkroot
