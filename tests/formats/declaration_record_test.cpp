// The record layout as other programs rely on it, and field writes that stay inside their field.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/test_bytes.hpp"
#include "formats/bytes.hpp"
#include "formats/crc32.hpp"
#include "formats/declaration_file.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;

// Places other programs find by offset: spot checks against the stored format.
TEST(DeclarationRecordLayout, FieldsSitAtTheirStoredOffsets) {
    struct Case {
        HeaderField field;
        std::uint16_t offset, width;
    };
    const Case header_cases[] = {
        {kHeader.box1_part1, 2, 3},
        {kHeader.box7_code, 367, 5},
        {kHeader.box7_year_digit, 373, 1},
        {kHeader.box5_items, 374, 3},
        {kHeader.box14_last_code, 615, 8},
        {kHeader.box22_contract_value, 795, 12},
        {kHeader.box28_bank_details, 907, 90},
        {kHeader.box12_customs_value, 1051, 12},
        {kHeader.box54_place, 1898, 18},
        {kHeader.declaration_number, 1997, 5},
        {kHeader.box54_date, 2008, 8},
        {kHeader.ecu_rate, 2138, 8},
        {kHeader.box41_weight_unit, 2146, 3},
        {kHeader.crc, 2212, 4},
    };
    for (const auto& c : header_cases) {
        EXPECT_EQ(c.field.offset, c.offset);
        EXPECT_EQ(c.field.width, c.width) << "at " << c.offset;
    }
    EXPECT_EQ(kGoodsItem.box33_code_loaded.offset, 12);
    EXPECT_EQ(kGoodsItem.box32_item_number.offset, 973);
    EXPECT_EQ(kGoodsItem.okpo_rni_code.offset, 1086);
    EXPECT_EQ(kGoodsItem.crc.offset, 1094);
    // Parts of lines, as the payment calculation and the electronic copy address them.
    EXPECT_EQ(payment_line_parts(kHeader.box47a_line1).base.offset, 1084);
    EXPECT_EQ(payment_line_parts(kHeader.box47a_line1).letters.offset, 1117);
    EXPECT_EQ(payment_line_parts(kHeader.box47a_line2).sum.offset, 2180);
    EXPECT_EQ(box_b_line(2).amount.offset, 1127 + 110);
    EXPECT_EQ(box_b_line(3).account.offset, 1142 + 220);
    EXPECT_EQ(box_c_line(2).number.offset, 1689 + 25);
    EXPECT_EQ(box47_line(2).sum.offset, 846 + 42);
    EXPECT_EQ(box44_line(3).text.offset, 436 + 88);
    EXPECT_EQ(kHeader.box54_representative.line(3).offset, 1916 + 54);
}

// Each field written with a text of its own width leaves every byte around it alone, in a
// record whose other bytes are canaries.
template <std::size_t N, std::size_t Count>
void expect_writes_stay_inside(const std::array<Field<N>, Count>& fields) {
    for (const auto& f : fields) {
        std::array<std::uint8_t, N> record;
        record.fill(0xA5);
        Bytes text(f.width + 3u, 'Z');  // longer than the field: must be cut
        put_field(record, f, text);
        for (std::size_t i = 0; i < N; ++i) {
            bool inside = i >= f.offset && i < f.end();
            ASSERT_EQ(record[i], inside ? 'Z' : 0xA5) << "field at " << f.offset << ", byte " << i;
        }
        put_field(record, f, cp("a"));  // shorter: blank-padded to the width
        EXPECT_EQ(record[f.offset], 'a');
        if (f.width > 1) {
            EXPECT_EQ(record[f.end() - 1], ' ');
        }
        if (f.offset > 0) {
            EXPECT_EQ(record[f.offset - 1u], 0xA5);
        }
        if (f.end() < N) {
            EXPECT_EQ(record[f.end()], 0xA5);
        }
        blank_field(record, f);
        EXPECT_TRUE(field_is_blank(record, f));
    }
}

TEST(DeclarationRecordLayout, WritesStayInsideTheirField) {
    expect_writes_stay_inside(kHeader.all());
    expect_writes_stay_inside(kGoodsItem.all());
    std::array<HeaderField, 7> parts{};
    auto b = box_b_line(4);
    parts = {b.kind, b.mark, b.separator, b.amount, b.letters, b.account, b.second_line};
    expect_writes_stay_inside(parts);
}

TEST(DeclarationRecordLayout, BlankRecordsCarryAValidCrc) {
    HeaderRecord header;
    blank_record(header);
    GoodsItemRecord item;
    blank_record(item);
    std::vector<GoodsItemRecord> items{item};
    EXPECT_FALSE(records_sealed(header, items));
    seal_records(header, items);
    EXPECT_TRUE(records_sealed(header, items));
    EXPECT_EQ(get_u32(header, kHeader.crc.offset),
              crc32(std::span<const std::uint8_t>(header).first(2212)));
    items[0][kGoodsItem.box33_code.offset] = '1';
    EXPECT_FALSE(records_sealed(header, items));
}

}  // namespace
}  // namespace gtd::test
