#include "formats/scramble.hpp"

#include <gtest/gtest.h>

#include <numeric>

namespace gtd::formats {
namespace {

std::vector<std::uint8_t> all_bytes() {
    std::vector<std::uint8_t> v(256);
    std::iota(v.begin(), v.end(), std::uint8_t{0});
    return v;
}

TEST(Scramble, RoundTripsEveryByteBothWays) {
    const auto plain = all_bytes();
    auto buffer = plain;
    scramble(buffer);
    EXPECT_NE(buffer, plain);
    descramble(buffer);
    EXPECT_EQ(buffer, plain);

    descramble(buffer);
    scramble(buffer);
    EXPECT_EQ(buffer, plain);
}

// Files already on disk were written with these constants; changing them loses every file.
TEST(Scramble, StoredBytesFollowTheSuiteConstants) {
    const std::vector<std::uint8_t> stored = {0x1D, 0x1C, 0x9D, 0x00};
    EXPECT_EQ(descrambled(stored), (std::vector<std::uint8_t>{0x00, 0x01, 0x80, 0x65}));
    EXPECT_EQ(scrambled(descrambled(stored)), stored);
}

// Bytes are independent: scrambling in pieces equals scrambling the whole.
TEST(Scramble, BlocksOfAnySizeGiveTheSameBytes) {
    const auto plain = all_bytes();
    auto whole = plain;
    scramble(whole);
    auto pieces = plain;
    std::span<std::uint8_t> rest(pieces);
    for (std::size_t n : {1u, 7u, 100u}) {
        scramble(rest.first(n));
        rest = rest.subspan(n);
    }
    scramble(rest);
    EXPECT_EQ(pieces, whole);
}

}  // namespace
}  // namespace gtd::formats
