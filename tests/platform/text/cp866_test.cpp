/*
 * Checks the code page 866 conversions against iconv and against each other. Two byte-to-Unicode
 * tables are involved: the text table, where control bytes stay controls, and the glyph table,
 * where they become visible symbols. Encoding, the _cp literal and case folding are then tested on
 * top of the text table.
 */
#include "platform/text/cp866.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

namespace gtd::cp866 {
namespace {

// glibc's CP866 converter: the Unicode of one byte.
char32_t iconv_unicode(std::uint8_t b) {
    iconv_t cd = iconv_open("UTF-32LE", "CP866");
    EXPECT_NE(cd, iconv_t(-1));
    char in[1] = {char(b)};
    // One character is exactly four bytes here: naming the byte order in "UTF-32LE" keeps iconv
    // from writing a byte order mark first.
    unsigned char out[4] = {};
    char* in_ptr = in;
    char* out_ptr = reinterpret_cast<char*>(out);
    std::size_t in_left = 1, out_left = 4;
    EXPECT_NE(iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left), std::size_t(-1));
    iconv_close(cd);
    return char32_t(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

TEST(Cp866, TextTableMatchesIconvForAllBytes) {
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(to_unicode(std::uint8_t(b)), iconv_unicode(std::uint8_t(b))) << "byte " << b;
}

TEST(Cp866, ScreenGlyphsShowControlBytesAsPcGlyphs) {
    for (int b = 0; b < 256; ++b) {
        char32_t glyph = to_glyph(std::uint8_t(b));
        EXPECT_TRUE(glyph >= 0x20 && glyph != 0x7F) << "byte " << b << " is a control on screen";
        // The two tables may differ only for bytes below 0x20 and for 0x7F.
        if (b >= 0x20 && b != 0x7F) {
            EXPECT_EQ(glyph, to_unicode(std::uint8_t(b))) << "byte " << b;
        }
    }
    EXPECT_EQ(decode_glyphs(std::vector<std::uint8_t>{0x01, 0x0D, 0x1B, 0x1F, 0x7F}), "☺♪←▼⌂");
    EXPECT_EQ(decode_glyphs(bytes_of("╔═╗│Ё№"_cp)), "╔═╗│Ё№");
}

TEST(Cp866, EveryByteSurvivesDecodeAndEncode) {
    std::vector<std::uint8_t> all(256);
    for (int b = 0; b < 256; ++b) all[std::size_t(b)] = std::uint8_t(b);
    EXPECT_EQ(encode(decode(all)), all);
    // The glyph table reverses too, byte by byte, wherever a glyph is not also a text character.
    for (int b = 0x20; b < 256; ++b)
        if (b != 0x7F) {
            // Bytes below 0x20 and 0x7F are left out because their glyphs differ from their text
            // characters.
            EXPECT_EQ(from_unicode(to_glyph(std::uint8_t(b))), std::uint8_t(b));
        }
}

TEST(Cp866, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(encode_string("Цена 5€ — итог"), encode_string("Цена 5? ? итог"));
    // The 'c' is written as octal \143 because a hex escape takes in every hex digit after it, and
    // "\xffc" would be read as one escape.
    EXPECT_EQ(encode_string("ab\xff\143"), "ab?c");  // malformed UTF-8
    EXPECT_EQ(encode("Ёё"), (std::vector<std::uint8_t>{0xF0, 0xF1}));
}

TEST(Cp866, LiteralIsOneBytePerCharacter) {
    constexpr auto text = "Сохранить документ на диске?"_cp;
    // In UTF-8 the same text takes 52 bytes: 24 Cyrillic letters at two each, three spaces and the
    // question mark.
    static_assert(text.size() == 28);
    EXPECT_EQ(decode(bytes_of(text)), "Сохранить документ на диске?");
}

TEST(Cp866, UpperFoldsCyrillicAndLatin) {
    const std::pair<const char*, const char*> cases[] = {
        {"абвгдежзийклмноп", "АБВГДЕЖЗИЙКЛМНОП"},
        {"рстуфхцчшщъыьэюя", "РСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {"ёєїў", "ЁЄЇЎ"},
        {"az", "AZ"},
        {"ЁЄЇЎ№░│", "ЁЄЇЎ№░│"},
    };
    // The last pair is already upper case or has no case, so folding must leave its bytes alone.
    for (auto [lower, upper_text] : cases) {
        std::vector<std::uint8_t> folded = encode(lower);
        for (std::uint8_t& b : folded) b = upper(b);
        EXPECT_EQ(folded, encode(upper_text)) << lower;
    }
}

}  // namespace
}  // namespace gtd::cp866
