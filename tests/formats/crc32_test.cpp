/*
 * Checks the CRC-32 code against zlib as the reference, from plain buffers up to the sum stored
 * inside a record. Random and blank buffers compare the one-pass function, a split buffer checks
 * that a sum can be continued, and the table class is compared word by word with zlib's own table.
 * The last test covers where a record keeps its sum and when a record is rejected.
 */
#include "formats/crc32.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace gtd::formats {
namespace {

std::uint32_t zlib_crc(std::span<const std::uint8_t> bytes) {
    // The inner call with Z_NULL returns zlib's starting value. The leading :: picks zlib's
    // function, as the one under test has the same name in this namespace.
    return static_cast<std::uint32_t>(
        ::crc32(::crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

std::vector<std::uint8_t> random_bytes(std::mt19937& rng, std::size_t n) {
    // The distribution is over int because the standard does not allow it for 8-bit types; the
    // values are narrowed afterwards.
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = static_cast<std::uint8_t>(byte(rng));
    return v;
}

TEST(Crc32, MatchesZlibOnRandomBuffers) {
    std::mt19937 rng(1996);
    // Takes each length from 0 to 64, where short tails matter, then steps of 97 (161, 258 and so
    // on up to 4914).
    for (std::size_t n = 0; n <= 5000; n += (n < 64 ? 1 : 97)) {
        const auto data = random_bytes(rng, n);
        ASSERT_EQ(crc32(data), zlib_crc(data)) << "length " << n;
    }
}

TEST(Crc32, MatchesZlibOnBlankRecords) {
    for (std::size_t n : {2212u, 1094u}) {
        const std::vector<std::uint8_t> blanks(n, ' ');
        EXPECT_EQ(crc32(blanks), zlib_crc(blanks)) << n;
    }
}

TEST(Crc32, PublishedCheckValue) {
    const std::string_view check = "123456789";
    EXPECT_EQ(crc32({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}),
              0xCBF43926u);
}

TEST(Crc32, ContinuationEqualsOnePass) {
    std::mt19937 rng(7);
    const auto data = random_bytes(rng, 3000);
    const std::span<const std::uint8_t> all(data);
    // The cuts at 0 and 3000 leave one part empty, which must not change the sum.
    for (std::size_t cut : {0u, 1u, 1500u, 2999u, 3000u}) {
        EXPECT_EQ(crc32_continue(crc32(all.first(cut)), all.subspan(cut)), crc32(all)) << cut;
    }
}

TEST(Crc32Table, BuiltOnFirstUseAndEqualToThePublishedTable) {
    Crc32Table table;
    // The table is filled by the first update, so built() has to be checked before it and words()
    // after it.
    EXPECT_FALSE(table.built());
    const std::vector<std::uint8_t> blanks(1094, ' ');
    EXPECT_EQ(table.update(0, blanks), zlib_crc(blanks));
    ASSERT_TRUE(table.built());
    const z_crc_t* published = get_crc_table();
    for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(table.words()[i], published[i]) << i;
}

TEST(RecordCrc, StoredLittleEndianInTheLastFourBytesOnly) {
    std::vector<std::uint8_t> record(2216, ' ');
    std::vector<std::uint8_t> framed(record.size() + 2, 0xAA);  // canaries either side
    // Starts at offset 1, leaving one canary byte on each side to show a write outside the record.
    std::span<std::uint8_t> inner = std::span(framed).subspan(1, record.size());
    std::copy(record.begin(), record.end(), inner.begin());
    store_record_crc(inner);

    // The sum covers the 2216 byte record less its last 4 bytes, and is stored low byte first:
    // bits 0 to 7 at 2212, bits 24 to 31 at 2215.
    const std::uint32_t expected = zlib_crc(std::span(record).first(2212));
    EXPECT_EQ(inner[2212], expected & 0xFF);
    EXPECT_EQ(inner[2215], expected >> 24);
    EXPECT_EQ(framed.front(), 0xAA);
    EXPECT_EQ(framed.back(), 0xAA);
    EXPECT_TRUE(std::all_of(inner.begin(), inner.begin() + 2212, [](auto b) { return b == ' '; }));
    EXPECT_TRUE(record_crc_matches(inner));

    inner[100] = 'X';
    EXPECT_FALSE(record_crc_matches(inner));
    // Three bytes cannot even hold the sum, so the answer must be false and not a read outside the
    // span.
    EXPECT_FALSE(record_crc_matches(std::span(record).first(3)));
}

}  // namespace
}  // namespace gtd::formats
