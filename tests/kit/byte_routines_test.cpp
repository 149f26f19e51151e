#include "kit/byte_routines.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"

namespace gtd::common {
namespace {

TEST(ReplaceByte, ReplacesEveryOccurrenceWithinTheLength) {
    auto buffer = test::bytes("a_b_c_d");
    replace_byte(std::span(buffer).first(5), '_', ' ');
    EXPECT_EQ(test::text(buffer), "a b c_d");
}

TEST(Percentage, HalvesTheOperandsIntoSixteenBits) {
    struct Case {
        std::uint32_t a, b;
        std::uint16_t percent;
    } cases[] = {
        {1, 4, 25},
        {2, 3, 66},                    // truncated
        {0, 10, 0},                    //
        {50000, 50000, 100},           // a * 100 beyond 16 bits is fine (32-bit product)
        {3'000'000, 4'000'000, 75},    // both halved until they fit
        {0x1FFFF, 0x20000, 99},        // a halved to FFFFh, b to 10000h, then b again
        {0x40000000, 0x80000000, 50},  //
        {7, 0, 0},                     // no divisor
        {0xFFFF, 1, 0xFFFF},           // quotient beyond 16 bits is capped
        {0x100000, 1, 0xFFFF},         // the divisor halves to nothing
    };
    for (auto c : cases) EXPECT_EQ(percentage(c.a, c.b), c.percent) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace gtd::common
