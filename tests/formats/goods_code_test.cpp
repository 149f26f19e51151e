/*
 * Checks the three forms of a goods code against each other: nine characters of text, five packed
 * bytes, and the display form with points. Packing and unpacking are checked with fixed bytes,
 * while the display form is also turned back into the text it came from.
 */
#include "formats/goods_code.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gtd::formats {
namespace {

std::span<const std::uint8_t> text(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

template <std::size_t N>
std::string str(const std::array<std::uint8_t, N>& a) {
    return {a.begin(), a.end()};
}

TEST(GoodsCode, PacksTwoDigitsPerByteAndIgnoresATenthCharacter) {
    // The first digit of each pair goes into the low half of its byte, so "84" becomes 0x48. The
    // ninth digit has the last byte to itself, with 0 in the high half.
    const PackedCode expected{0x48, 0x17, 0x03, 0x00, 0x00};
    for (std::string_view code : {"847130000", "847130000 ", "8471300000", "8471300007"}) {
        SCOPED_TRACE(std::string(code));
        EXPECT_EQ(pack_code(text(code)), expected);
    }
    // The heading is the first two packed bytes, 0x48 and 0x17, read as a little-endian number.
    EXPECT_EQ(pack_heading(text("847130000")), 0x1748);
    EXPECT_EQ(str(unpack_code(expected)), "8471300000");
    const PackedCode last{0x21, 0x43, 0x65, 0x87, 0x09};
    EXPECT_EQ(pack_code(text("123456789")), last);
    // Unpacking gives ten digits; the unused high half of 0x09 becomes the final 0.
    EXPECT_EQ(str(unpack_code(last)), "1234567890");
}

TEST(GoodsCode, DisplayFormShowsGroupsUpToTheLastUsedOne) {
    struct Case {
        // The full form keeps all three points even when groups are blank. The shown form blanks
        // the points behind the last used group, and both stay twelve characters wide.
        std::string_view code, full, shown;
    } cases[] = {
        {"847130000", "84.71.30.000", "84.71.30.000"},
        {"84       ", "84.  .  .   ", "84          "},
        {"8471     ", "84.71.  .   ", "84.71       "},
        {"847130   ", "84.71.30.   ", "84.71.30    "},
        {"8471301  ", "84.71.30.1  ", "84.71.30.1  "},
        {"         ", "  .  .  .   ", "            "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code));
        EXPECT_EQ(str(display_code(text(c.code))), c.full);
        EXPECT_EQ(str(display_code(text(c.code), true)), c.shown);
        EXPECT_EQ(str(code_of_display(display_code(text(c.code)))), c.code);
    }
    EXPECT_EQ(code_digit_count(text("8471     ")), 4u);
    EXPECT_EQ(code_digit_count(text("847130000")), 9u);
}

}  // namespace
}  // namespace gtd::formats
