// The transfer file: entries as the export writes them, split back whole, and what a damaged
// file gives (the whole entries before the damage and why it stopped).
#include "formats/transfer_file.hpp"

#include <gtest/gtest.h>

namespace gtd::formats {
namespace {

// Builds a whole entry, head and then `length` bytes of `fill`. A different fill for each entry
// shows whose bytes a split has returned.
std::vector<std::uint8_t> entry(std::uint32_t length, std::uint8_t type, std::uint8_t fill) {
    auto head = encode_transfer_head(length, type);
    std::vector<std::uint8_t> e(head.begin(), head.end());
    e.resize(kTransferHeadSize + length, fill);
    return e;
}

// The low byte comes first: 0x012345 is stored as 45 23 01, and the type takes the fourth byte.
TEST(TransferFile, HeadIsATwentyFourBitLengthAndTheType) {
    EXPECT_EQ(encode_transfer_head(0x012345, 39),
              (std::array<std::uint8_t, 4>{0x45, 0x23, 0x01, 39}));
}

TEST(TransferFile, SplitsEntriesAndStopsAtDamage) {
    // The third entry has length 0: a head with nothing behind it is still a whole entry.
    const auto a = entry(5510, 39, 0xA1), b = entry(2216, 38, 0xB2), c = entry(0, 39, 0);
    auto join = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
        std::vector<std::uint8_t> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    auto cut = [](std::vector<std::uint8_t> v, std::size_t n) {
        v.resize(v.size() - n);
        return v;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<std::size_t> lengths;
        TransferEnd end;
    };
    // Cutting one byte leaves 2215 of the 2216 that the second head promises, so that entry is
    // dropped whole and the first is kept. Three bytes behind an entry are fewer than the four of
    // a head, which gives the other reason.
    const Case cases[] = {
        {"empty file", {}, {}, TransferEnd::complete},
        {"three entries", join({a, b, c}), {5510, 2216, 0}, TransferEnd::complete},
        {"a length beyond the file", cut(join({a, b}), 1), {5510}, TransferEnd::past_the_end},
        {"a part head", join({a, {1, 2, 3}}), {5510}, TransferEnd::truncated_head},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const auto got = split_transfer_file(k.bytes);
        EXPECT_EQ(got.end, k.end);
        // Stops the case here on a mismatch, because the loop below indexes the entries by the
        // expected count.
        ASSERT_EQ(got.entries.size(), k.lengths.size());
        for (std::size_t i = 0; i < k.lengths.size(); ++i)
            EXPECT_EQ(got.entries[i].file.size(), k.lengths[i]);
    }
    const auto bytes = join({a, b});
    const auto two = split_transfer_file(bytes);
    // The second entry is found by stepping over the first head and its 5510 bytes. A wrong step
    // would show a byte of the first entry, 0xA1, or of a head instead of 0xB2.
    EXPECT_EQ(two.entries[1].type_number, 38);
    EXPECT_EQ(two.entries[1].file.front(), 0xB2);
}

}  // namespace
}  // namespace gtd::formats
