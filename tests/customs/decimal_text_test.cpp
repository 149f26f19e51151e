/*
 * Checks the conversions between decimal or hexadecimal text and binary values, and the layout of
 * numbers in fixed-width fields. Most tests are tables of cases run through one loop. Where a
 * function writes into a caller's buffer, the buffer is filled with '#' first, so that writing too
 * much or too little becomes visible. The console printers are checked through the text that a
 * FakeHost collects.
 */
#include "customs/decimal_text.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"
#include "support/fake_host.hpp"

namespace gtd::common {
namespace {

using test::bytes;
using test::text;

// Zeros turn into blanks in place, and the length stays the same. The zero just before a point
// survives ("000.50" gives "  0.50"), but a field of zeros alone ends up entirely blank.
TEST(BlankLeadingZeros, StopsAtTheFirstOtherCharacterOrBeforeThePoint) {
    struct Case {
        std::string_view in, out;
    } cases[] = {
        {"000123", "   123"}, {"000.50", "  0.50"}, {"0000", "    "}, {"1000", "1000"},
        {" 0012", " 0012"},   {"00a0", "  a0"},     {"0.0", "0.0"},   {"", ""},
    };
    for (auto c : cases) {
        auto field = bytes(c.in);
        blank_leading_zeros(field);
        EXPECT_EQ(text(field), c.out) << "from \"" << c.in << "\"";
    }
}

TEST(NumericField, PlacesIntegerDigitsRightAlignedAndDecimalsAfterThePoint) {
    struct Case {
        std::string_view source;
        // With decimals d above 0, the point and decimals take d + 1 places and the integer part
        // gets the other w - d - 1: for width 6 and d = 2 that is 3, so 12345.6 keeps 345. With d
        // = 0 there is no point and digits use the full width.
        int width, decimals;
        std::string_view field;
    } cases[] = {
        {"12.5", 6, 2, " 12.5 "},       // the second decimal place stays blank
        {"12.50", 6, 2, " 12.50"},      //
        {"   7.125", 7, 2, "   7.12"},  // leading spaces skipped, decimals cut to d
        {"", 6, 2, "  0.0 "},           // nothing: units place and first decimal
        {"0042", 5, 0, "   42"},        // leading zeros blanked
        {"000", 4, 0, "   0"},          // the units place keeps its digit
        {"12345.6", 6, 2, "345.6 "},    // integer digits cut to w - d - 1, lowest kept
        {"12x.5", 6, 2, " 12.0 "},      // a non-digit ends the integer part: no decimals
        {".75", 5, 2, " 0.75"},         //
        {"99", 3, 0, " 99"},            //
        {"5", 2, 2, "  "},              // no room for a units place
        {"305.07", 8, 3, " 305.07 "},   // zeros inside the number stay
    };
    for (auto c : cases) {
        std::vector<std::uint8_t> canvas(static_cast<std::size_t>(c.width) + 2, '#');
        // The field is the middle of a canvas one character larger on each side; both '#' guards
        // must survive.
        numeric_field(bytes(c.source), std::span(canvas).subspan(1, c.width), c.decimals);
        EXPECT_EQ(text(canvas), "#" + std::string(c.field) + "#")
            << "from \"" << c.source << "\" w=" << c.width << " d=" << c.decimals;
    }
}

// read_decimal stops at the first character that is not a digit, so a leading space gives 0. The
// numbered readers take a fixed count of characters instead and let a space or a missing one stand
// for 0.
TEST(DecimalToBinary, EachWidthReadsItsCharacters) {
    EXPECT_EQ(read_decimal(bytes("4294967295")), 4294967295u);
    EXPECT_EQ(read_decimal(bytes("123abc456")), 123u);
    EXPECT_EQ(read_decimal(bytes(" 12")), 0u);
    EXPECT_EQ(read_decimal(bytes("")), 0u);

    struct Case {
        std::string_view text;
        // Each reader sees the same text but only its own first characters: from " 5 5 5 5", two
        // read as 05 = 5, three as 050 = 50 and four as 0505 = 505.
        std::uint32_t d2, d3, d4, d5, d6, d8;
    } cases[] = {
        {"12345678", 12, 123, 1234, 12345, 123456, 12345678},
        {"99999999", 99, 999, 9999, 99999, 999999, 99999999},
        {"00000001", 0, 0, 0, 0, 0, 1},
        {" 5 5 5 5", 5, 50, 505, 5050, 50505, 5050505},  // spaces count as 0
        {"7", 70, 700, 7000, 70000, 700000, 70000000},   // missing characters count as 0
    };
    for (auto c : cases) {
        auto t = bytes(c.text);
        EXPECT_EQ(read_decimal2(t), c.d2) << c.text;
        EXPECT_EQ(read_decimal3(t), c.d3) << c.text;
        EXPECT_EQ(read_decimal4(t), c.d4) << c.text;
        EXPECT_EQ(read_decimal5(t), c.d5) << c.text;
        EXPECT_EQ(read_decimal6(t), c.d6) << c.text;
        EXPECT_EQ(read_decimal8(t), c.d8) << c.text;
    }
}

// A value too large for the width loses its highest digits: 123 in two places is "23", and 1ABC in
// three is "ABC".
TEST(BinaryToDecimal, FixedWidthsKeepLeadingZerosAndTheLowestDigits) {
    struct Case {
        bool hexadecimal;
        int width;
        std::uint32_t value;
        std::string_view out;
    } cases[] = {
        {false, 2, 7, "07"},
        {false, 2, 123, "23"},
        {false, 3, 45, "045"},
        {false, 4, 2024, "2024"},
        {false, 5, 99999, "99999"},
        {false, 6, 1000, "001000"},
        {false, 8, 19960315, "19960315"},
        {false, 10, 4294967295u, "4294967295"},
        {false, 10, 0, "0000000000"},
        {true, 2, 0xAF, "AF"},
        {true, 3, 0xABC, "ABC"},
        {true, 3, 0x1ABC, "ABC"},
        {true, 4, 0xB800, "B800"},
        {true, 8, 0xEDB88320, "EDB88320"},
        {true, 8, 0x1F, "0000001F"},
    };
    for (auto c : cases) {
        std::vector<std::uint8_t> canvas(static_cast<std::size_t>(c.width) + 2, '#');
        auto field = std::span(canvas).subspan(1, c.width);
        // Both writers share the table and the guards; the flag picks the number base.
        if (c.hexadecimal)
            write_hex_digits(c.value, field, c.width);
        else
            write_decimal_digits(c.value, field, c.width);
        EXPECT_EQ(text(canvas), "#" + std::string(c.out) + "#") << c.value;
    }
}

// The return value is the count of characters written, and the rest of the buffer is left alone,
// as the remaining '#' show.
TEST(BinaryToDecimal, VariableWidthHasNoLeadingZeros) {
    std::vector<std::uint8_t> out(12, '#');
    EXPECT_EQ(write_decimal(0, out), 1u);
    EXPECT_EQ(text(out), "0###########");
    EXPECT_EQ(write_decimal(4294967295u, out), 10u);
    EXPECT_EQ(text(out), "4294967295##");
    std::vector<std::uint8_t> small(3, '#');
    // Unlike the fixed widths, a short buffer keeps the highest digits: 123456 in three places
    // leaves "123".
    EXPECT_EQ(write_decimal(123456, small), 3u);  // cut at the end of the buffer
    EXPECT_EQ(text(small), "123");
}

TEST(HexadecimalConsole, VariableAndFixedWidths) {
    struct Case {
        // One signature for all printers. The two- and four-digit ones take narrower arguments, so
        // captureless lambdas, which convert to a function pointer, wrap them with a cast.
        void (*print)(Host&, std::uint32_t);
        std::uint32_t value;
        std::string_view out;
    } cases[] = {
        {print_hex, 0x1F, "1F"},
        {print_hex, 0, "0"},
        {print_hex, 0xEDB88320, "EDB88320"},
        {[](Host& h, std::uint32_t v) { print_hex2(h, static_cast<std::uint8_t>(v)); }, 0x0A, "0A"},
        {[](Host& h, std::uint32_t v) { print_hex4(h, static_cast<std::uint16_t>(v)); }, 0xB8,
         "00B8"},
    };
    for (auto c : cases) {
        // A new host for each case, so the console holds only what this call printed.
        test::FakeHost host;
        c.print(host, c.value);
        EXPECT_EQ(text(host.console), c.out) << c.value;
    }
}

}  // namespace
}  // namespace gtd::common
