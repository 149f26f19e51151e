/*
 * Checks the digit readers on literal texts: some take a whole text or nothing, others read a
 * leading run or a fixed field and yield zero where digits are missing.
 */
#include "platform/text/digits.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace gtd::text {
namespace {

// The span borrows the characters and copies nothing, so the text must outlive it; the literals
// used here do.
std::span<const std::uint8_t> bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(Digits, DigitsAloneOrNothing) {
    const struct {
        std::string_view text;
        std::optional<std::uint64_t> value;
    } cases[] = {
        {"00042", 42},
        {"0", 0},
        {"", std::nullopt},
        {" 42", std::nullopt},
        {"4 2", std::nullopt},
        {"42.", std::nullopt},
        {"9999999999999999999", 9999999999999999999u},  // 19 digits
        {"10000000000000000000", std::nullopt},         // 20: beyond 64 bits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(digits_value(c.text), c.value) << c.text;
        EXPECT_EQ(digits_value(bytes(c.text)), c.value) << c.text;
        // The expectation comes from the text, not from the value column: the 20-digit text has no
        // value and is still all digits, while the empty text is neither.
        EXPECT_EQ(all_digits(c.text), !c.text.empty() && c.text.find_first_not_of("0123456789") ==
                                                             std::string_view::npos)
            << c.text;
    }
}

TEST(Digits, LeadingDigitsStopAtTheFirstOtherCharacterAndSaturate) {
    EXPECT_EQ(leading_digits(bytes("123.45")), 123u);
    EXPECT_EQ(leading_digits(bytes(" 12")), 0u);
    EXPECT_EQ(leading_digits(bytes("")), 0u);
    EXPECT_EQ(leading_digits(bytes("99999999999999999999999")), UINT64_MAX);
}

TEST(Digits, PlacesCountBlanksAndMissingPlacesAsZero) {
    // The arguments after the bytes are offset and width: here 1 * 100 + 0 * 10 + 3 = 103, the
    // blank holding its place.
    EXPECT_EQ(place_digits(bytes("1 3"), 0, 3), 103u);
    EXPECT_EQ(place_digits(bytes("12"), 0, 4), 1200u);  // two places past the end
    EXPECT_EQ(place_digits(bytes("0712"), 2, 2), 12u);
    EXPECT_EQ(place_digits(bytes("ab"), 0, 2), 0u);
    EXPECT_EQ(digit_or_zero('7'), 7u);
    EXPECT_EQ(digit_or_zero(' '), 0u);
}

}  // namespace
}  // namespace gtd::text
