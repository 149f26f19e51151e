#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/printed_page.hpp"

namespace gtd::preview {
namespace {

std::vector<std::uint8_t> job(std::string_view bytes) {
    return {bytes.begin(), bytes.end()};
}

std::vector<std::string> texts(std::string_view bytes) {
    std::vector<std::string> out;
    for (const auto& page : read_job(job(bytes))) out.push_back(page.text());
    return out;
}

TEST(EscpPreview, TextPagesAsTheyLieOnPaper) {
    const struct {
        std::string_view bytes;
        std::vector<std::string> pages;
    } cases[] = {
        // a bare CR prints over the line; blanks never erase
        {"AB\r  C\r\n", {"ABC\n"}},
        // cp866 to UTF-8, the commands of the forms stepped over
        {"\x1B"
         "E\x0F\x80\x9F\x1B"
         "F\x12\x1BS0x\x1BT\r\n",
         {"АЯx\n"}},
        // blank lines where the paper moved further than one line
        {"\x1B"
         "3\x14X\r\n\x1BJ\x28Y\r\n",
         {"X\n\n\nY\n"}},
        {"1\x0C"
         "2\x0C",
         {"1\n", "2\n"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(c.bytes), c.pages) << c.bytes;
}

TEST(EscpPreview, BitImagesBecomeDots) {
    // 24 dots: one column with the top and the bottom dot; 8 dots at 240 per inch
    const auto pages = read_job(job(std::string_view("\x1B*\x27\x01\x00\x80\x00\x01\r", 9)));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].has_dots());
    EXPECT_TRUE(pages[0].dot(0, 0));
    EXPECT_TRUE(pages[0].dot(0, 23));
    EXPECT_FALSE(pages[0].dot(0, 1));
    const auto nine = read_job(job(std::string_view("  \x1BZ\x02\x00\x00\x40", 8)));
    ASSERT_EQ(nine.size(), 1u);
    EXPECT_TRUE(nine[0].dot(49, 3));  // two blanks of 24 columns, pin 2 three rows down
    EXPECT_EQ(nine[0].dots_across(), 240);
}

TEST(EscpPreview, AnImageCutShortReadsNoFurther) {
    const auto pages = read_job(job("\x1B*\x27\xFF\xFF\x80"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].dot(0, 0));
}

TEST(PclPreview, CursorPositionsAndDownloadsSteppedOver) {
    const std::string bytes =
        "\x1B"
        "E\x1B*c9001D\x1B)s5WQQQQQ\x1B*c65E\x1B(s3WQQQ\x1B(9001X"
        // a relative move of one column after C
        "\x1B*p35X\x1B*p0YAB\x1B*p0X\x1B*p100YC\x1B*p+17.5XD\x0C";
    EXPECT_EQ(texts(bytes), (std::vector<std::string>{"  AB\n\n\nC D\n"}));
}

// A downloaded character (format 4 bitmap) printed with its baseline at the cursor: on an A4
// sheet from the logical page's left edge (71 dots in) and the top margin (half an inch after a
// reset, none after ESC & l 0 E). Every form feed is a sheet, a blank one too; dots above the
// sheet are counted, not printed.
TEST(PclPreview, DownloadedCharactersStandOnTheBaselineOfAnA4Sheet) {
    // A 2 x 3 character "A", 2 dots left of nothing, its top 3 dots above the baseline:
    // rows 80, 40, C0 (left dot, right dot, both).
    const std::string character(
        "\x04\x00\x0E\x01\x00\x00"
        "\x00\x00\x00\x03\x00\x02\x00\x03\x00\x08"
        "\x80\x40\xC0",
        19);
    const std::string font = "\x1B*c7D\x1B*c65E\x1B(s19W" + character + "\x1B(7X";
    const auto pages =
        read_job(job("\x1B"
                     "E" +
                     font + "\x1B*p10x100YA\x0C\x0C\x1B&l0E\x1B*p0x1YA\x0C"));
    ASSERT_EQ(pages.size(), 3u);
    const auto& first = pages[0];
    ASSERT_TRUE(first.has_paper());
    EXPECT_EQ(first.paper_width(), 2480);
    EXPECT_EQ(first.paper_height(), 3508);
    // Baseline 150 + 100 = 250: the rows 247, 248, 249; columns 71 + 10 = 81, 82.
    EXPECT_TRUE(first.dot(81, 247));
    EXPECT_FALSE(first.dot(82, 247));
    EXPECT_TRUE(first.dot(82, 248));
    EXPECT_TRUE(first.dot(81, 249) && first.dot(82, 249));
    EXPECT_FALSE(first.dot(81, 250));
    EXPECT_NE(first.text().find('A'), std::string::npos);
    EXPECT_TRUE(pages[1].empty() && pages[1].has_paper());  // the second form feed's sheet
    // No top margin: baseline 1, so the first two rows lie above the sheet.
    EXPECT_EQ(pages[2].dots_off_paper(), 2);
    EXPECT_TRUE(pages[2].dot(71, 0) && pages[2].dot(72, 0));
}

// A damaged job that jumps far down the page is shown with a bounded gap, not one line per
// position it skipped.
TEST(PclPreview, AFarJumpLeavesABoundedGap) {
    const std::string bytes = "\x1B*p0YA\x1B*p77777777777YB\x0C";
    const auto pages = texts(bytes);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find('A'), std::string::npos);
    EXPECT_NE(pages[0].find('B'), std::string::npos);
    EXPECT_LT(pages[0].size(), 2000u);
}

// Numbers no page or font holds, from a damaged job: a cursor moved by a 35-digit number, a
// line height of a billionth of a line per inch, a jump far left of the sheet, a font numbered
// past what an int holds. Each page shows what was printed, in the order it lies on the page,
// with a bounded gap.
TEST(PclPreview, NumbersBeyondAnyPageOrFontStayBounded) {
    using namespace std::literals;
    const struct {
        std::string_view bytes;
        std::string_view order;  // the letters printed, top to bottom
    } cases[] = {
        {"\x1B*p0YA\x1B*p77777777777777777777777777777777777YB\x0C", "AB"},
        {"\x1B*p0YA\x1B*p-77777777777777777777777777777777777YB\x0C", "BA"},
        {"A\x1B&l0.000000001D\nB\x1B&l6D\nC\x0C", "ABC"},
        {"A\x1B*p-777777777777777777777777777777777XB\x0C", "A"},
        {"QQ\x00\x80\x00\x0D\x01\xFF\xFF\xFF\x1B*p7777777777777777777777777777777777709YA"sv, "A"},
        {"\x1B"
         "E\x1B)s3WQQQ\x1B(9007555555X\x1B\xAAp35X\x1B"
         "AB\x0C",
         "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        const auto pages = texts(c.bytes);
        ASSERT_EQ(pages.size(), 1u);
        std::string letters;
        for (const char ch : pages[0])
            if (ch >= 'A' && ch <= 'C') letters += ch;
        EXPECT_EQ(letters, c.order);
        EXPECT_LT(pages[0].size(), 2100u);
    }
}

}  // namespace
}  // namespace gtd::preview
