// The type description codec over untrusted bytes: what it keeps, cuts and refuses.
#include "formats/type_description.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"
#include "formats/bytes.hpp"

namespace gtd::formats {
namespace {

using test::Bytes;
namespace at = type_description_layout;

// A header of the given values with the tables behind it, entries of `entry_size` bytes.
Bytes description(std::uint16_t header_length, std::uint16_t goods_length, std::uint16_t entry_size,
                  const std::vector<TypeField>& header, const std::vector<TypeField>& goods) {
    // The filler 0xEE stays wherever no value is put, so a value read from a wrong place shows up
    // as a wrong number instead of a harmless zero.
    Bytes b(at::size + (header.size() + goods.size()) * entry_size, 0xEE);
    put_u16(b, at::header_length, header_length);
    put_u16(b, at::goods_item_length, goods_length);
    put_u16(b, at::entry_size, entry_size);
    put_u16(b, at::header_field_count, static_cast<std::uint16_t>(header.size()));
    put_u16(b, at::goods_field_count, static_cast<std::uint16_t>(goods.size()));
    // The header table follows the fixed part at once and the goods table follows it: with three
    // header entries of 10 bytes the goods table starts 30 bytes further on.
    put_u16(b, at::header_table, at::size);
    put_u16(b, at::goods_table, static_cast<std::uint16_t>(at::size + header.size() * entry_size));
    std::size_t pos = at::size;
    for (const auto* table : {&header, &goods})
        for (const auto& f : *table) {
            put_u16(b, pos + at::entry_id, f.id);
            put_u16(b, pos + at::entry_length, f.length);
            put_u16(b, pos + at::entry_offset, f.offset);
            // Steps by the stated entry size, not by the six bytes written, so wider entries keep
            // filler bytes between them.
            pos += entry_size;
        }
    return b;
}

TEST(TypeDescription, EncodedLayoutsDecodeAsTheyWere) {
    // A field is given as id, length, offset: {140, 5, 1997} covers bytes 1997 to 2001 of the
    // 2216-byte header record.
    const TypeLayout layout{2216, 1098, {{140, 5, 1997}, {5, 33, 19}}, {{1, 12, 0}}};
    auto bytes = encode_type_description(39, layout);
    // Two header fields and one goods field make three entries, each written at the smallest size.
    ASSERT_EQ(bytes.size(), at::size + 3 * at::min_entry_size);
    // The type number passed to the encoder is the first byte of the result.
    EXPECT_EQ(bytes[0], 39);
    auto d = TypeDescription::decode(bytes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->layout().header_fields, layout.header_fields);
    EXPECT_EQ(d->layout().goods_fields, layout.goods_fields);
    EXPECT_EQ(d->find(TypeRecord::header, 140), (TypeField{140, 5, 1997}));
    EXPECT_EQ(d->find(TypeRecord::goods_item, 1), (TypeField{1, 12, 0}));
    EXPECT_FALSE(d->find(TypeRecord::goods_item, 140)) << "each record has its own table";
    // The number is padded with zeros to three digits in the file name.
    EXPECT_EQ(type_description_path(39), "dat\\039.dat");
    EXPECT_EQ(type_description_path(7), "dat\\007.dat");
}

// Entries of 10 bytes carry six bytes of values and four of filler, so decoding has to step by the
// stated size. Id 7 stands twice in the header table, and find gives the earlier entry of length
// 4, not the later one of length 9.
TEST(TypeDescription, LargerEntriesAndRepeatedIdsAreReadAsTheProgramsReadThem) {
    auto d = TypeDescription::decode(
        description(100, 50, 10, {{7, 4, 10}, {3, 2, 0}, {7, 9, 20}}, {{1, 5, 0}}));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->find(TypeRecord::header, 7), (TypeField{7, 4, 10})) << "the first entry counts";
    EXPECT_EQ(d->find(TypeRecord::header, 3), (TypeField{3, 2, 0}));
    EXPECT_EQ(d->find(TypeRecord::goods_item, 1), (TypeField{1, 5, 0}));
}

TEST(TypeDescription, FieldsAndTablesAreCutToWhatIsThere) {
    // In a 30-byte header record, field 1 at offset 25 has room for 5 of its 10 bytes. Field 2
    // starts at 40, past the end; it stays in the table with length 0, so find still returns it.
    auto bytes = description(30, 20, 6, {{1, 10, 25}, {2, 4, 40}, {3, 4, 0}}, {{9, 4, 0}});
    // The count claims 500 entries where the bytes hold one, and the decoder keeps that one
    // instead of refusing the description.
    put_u16(bytes, at::goods_field_count, 500);  // more than the file holds
    auto d = TypeDescription::decode(bytes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->find(TypeRecord::header, 1), (TypeField{1, 5, 25})) << "cut at the record's end";
    EXPECT_EQ(d->find(TypeRecord::header, 2)->length, 0) << "wholly outside its record";
    EXPECT_EQ(d->fields(TypeRecord::goods_item).size(), 1u);

    // type_field_bytes applies the same cut to the record it is given, whatever the field says: 30
    // - 25 leaves 5 bytes, and offset 31 gives an empty span.
    Bytes record(30, 'x');
    EXPECT_EQ(type_field_bytes(std::span<const std::uint8_t>(record), {1, 10, 25}).size(), 5u);
    EXPECT_TRUE(type_field_bytes(std::span<const std::uint8_t>(record), {1, 4, 31}).empty());

    // A table that starts beyond the bytes counts as an empty one; decoding as a whole still
    // succeeds.
    put_u16(bytes, at::header_table, 0xFFF0);  // the table lies beyond the file
    d = TypeDescription::decode(bytes);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->fields(TypeRecord::header).empty());
}

TEST(TypeDescription, BytesThatDescribeNoLayoutAreRefused) {
    // Each case overwrites one 16-bit value in its own copy of this description, so the cases do
    // not affect each other.
    const auto sound = description(30, 20, 6, {{1, 4, 0}}, {});
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint16_t value;
    };
    // An entry needs six bytes for its three 16-bit values, and a record needs at least the four
    // bytes of its CRC-32, so 5, 3 and 0 fall below these limits.
    const Case cases[] = {
        {"entries below six bytes", at::entry_size, 5},
        {"header without room for its CRC-32", at::header_length, 3},
        {"goods item without room for its CRC-32", at::goods_item_length, 0},
    };
    for (const auto& c : cases) {
        auto bytes = sound;
        put_u16(bytes, c.offset, c.value);
        EXPECT_FALSE(TypeDescription::decode(bytes)) << c.what;
    }
    // One byte short of the fixed part is refused before there is any table to look at.
    EXPECT_FALSE(TypeDescription::decode(Bytes(sound.begin(), sound.begin() + at::size - 1)));
    // 400 entries of six bytes are 2400 bytes, over the limit even without the fixed part. The
    // encoder reports this by returning an empty vector.
    EXPECT_TRUE(
        encode_type_description(1, TypeLayout{30, 20, std::vector<TypeField>(400), {}}).empty())
        << "tables beyond 2048 bytes are not written";
}

}  // namespace
}  // namespace gtd::formats
