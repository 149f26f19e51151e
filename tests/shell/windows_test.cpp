/*
 * Checks the window calls and the teletype output of the shell host by reading cells of its video
 * buffer. The window tests fill the screen with a pattern, copy it, open and decorate windows, and
 * compare the whole screen with the copy after closing them. Windows behave as a stack: each close
 * brings back what the latest open covered. Rectangles are given as left, top, right, bottom, and
 * all four edges belong to the window.
 */
#include <gtest/gtest.h>

#include "shell_fixture.hpp"

namespace gtd::test {
namespace {

using WindowsTest = ShellTest;

// A screen full of distinct cells, so any cell not given back shows.
void fill_pattern(screen::VideoBuffer& v) {
    // Neighbouring cells differ in both character and attribute, so a restore shifted by one cell
    // shows too. The attribute reaches at most 24 * 3 + 79 = 151 and fits its byte.
    for (int r = 0; r < screen::kRows; ++r)
        for (int c = 0; c < screen::kColumns; ++c)
            v.at(c, r) = screen::Cell{static_cast<std::uint8_t>('A' + (c + r) % 26),
                                      static_cast<std::uint8_t>(r * 3 + c)};
    v.cursor = screen::Cursor{7, 9, true};
}

TEST_F(WindowsTest, AFramedWindowWithShadowAndTitleGivesTheScreenBackWhenClosed) {
    fill_pattern(host().video());
    screen::VideoBuffer before = host().video();
    Rect r{10, 5, 30, 12};
    host().open_window(r);
    host().frame_window(r, 0x1F);
    host().shadow_window();
    host().title_window(cp866::encode(" ТИТУЛ "));
    const screen::VideoBuffer& v = host().video();

    // The CP866 double-line frame: C9, BB, C8 and BC are the corners, CD the horizontal and BA the
    // vertical line. Cells inside are blanked in the frame's attribute.
    EXPECT_EQ(v.at(10, 5), (screen::Cell{0xC9, 0x1F}));
    EXPECT_EQ(v.at(30, 5).ch, 0xBB);
    EXPECT_EQ(v.at(10, 12).ch, 0xC8);
    EXPECT_EQ(v.at(30, 12).ch, 0xBC);
    EXPECT_EQ(v.at(15, 12).ch, 0xCD);
    EXPECT_EQ(v.at(10, 8).ch, 0xBA);
    EXPECT_EQ(v.at(20, 8), (screen::Cell{' ', 0x1F}));
    // Shadow right of and below the frame, characters kept.
    EXPECT_EQ(v.at(31, 6).attr, shell::kShadowAttribute);
    // The shadow is two columns wide on the right and one row deep below, set off from the frame:
    // it starts one row under the top and two columns in from the left, at column 12.
    EXPECT_EQ(v.at(32, 13).attr, shell::kShadowAttribute);
    EXPECT_EQ(v.at(12, 13).attr, shell::kShadowAttribute);
    EXPECT_EQ(v.at(31, 6).ch, before.at(31, 6).ch);
    EXPECT_EQ(v.at(31, 5), before.at(31, 5));  // not beside the top row
    EXPECT_EQ(v.at(11, 13), before.at(11, 13));
    // Title centred in the top line: 19 places between the corners, 7 characters.
    EXPECT_EQ(row_text(v, 5, 17, 24), " ТИТУЛ ");

    // The shadow lies outside the rectangle passed to open_window, so closing has to restore more
    // than that area.
    host().close_window();
    EXPECT_TRUE(same_screen(host().video(), before));
}

TEST_F(WindowsTest, WindowsCloseInTurnAndClosingTooOftenDoesNothing) {
    fill_pattern(host().video());
    screen::VideoBuffer bottom = host().video();
    host().open_window({0, 0, 40, 10});
    host().frame_window({0, 0, 40, 10}, 0x1F);
    screen::VideoBuffer one = host().video();
    host().open_window({20, 5, 60, 20});
    host().frame_window({20, 5, 60, 20}, 0x4F);
    host().shadow_window();
    host().close_window();
    EXPECT_TRUE(same_screen(host().video(), one));
    host().close_window();
    // One close more than there were opens.
    host().close_window();
    EXPECT_TRUE(same_screen(host().video(), bottom));
}

TEST_F(WindowsTest, RectanglesBeyondTheScreenAreCutToIt) {
    fill_pattern(host().video());
    screen::VideoBuffer before = host().video();
    // Cut to columns 70 to 79 and rows 20 to 24, so the corner is drawn in the last cell. The
    // shadow falls off the screen, and the title has 35 characters for the 8 places between the
    // corners.
    Rect wild{70, 20, 200, 250};
    host().open_window(wild);
    host().frame_window(wild, 0x1F);
    host().shadow_window();
    host().title_window(cp866::encode("a title far too long for the window"));
    EXPECT_EQ(host().video().at(79, 24).ch, 0xBC);
    host().close_window();
    EXPECT_TRUE(same_screen(host().video(), before));

    // Left and right, top and bottom are swapped; the frame must still start at the smaller pair,
    // 20 and 5.
    Rect reversed{30, 10, 20, 5};
    host().open_window(reversed);
    host().frame_window(reversed, 0x1F);
    EXPECT_EQ(host().video().at(20, 5).ch, 0xC9);
    host().close_window();
    EXPECT_TRUE(same_screen(host().video(), before));
}

TEST_F(WindowsTest, ConsoleWriteIsATeletypeThatScrollsAtTheBottom) {
    host().video().cursor = screen::Cursor{78, 24, false};
    // Row 1 is lost only after two scrolls: the first moves it to row 0, the second pushes it out.
    host().video().put(0, 1, cp866::encode("second row"), 0x07);
    host().console_write(cp866::encode("abc\r\nx\ty"));
    const screen::VideoBuffer& v = host().video();
    // "c" wrapped onto a new line (one scroll), CR LF scrolled once more.
    EXPECT_EQ(row_text(v, 22, 78, 80), "ab");
    EXPECT_EQ(row_text(v, 23, 0, 2), "c ");
    // The tab goes to the next multiple of 8, so y is in column 8 and the cursor ends in column 9.
    EXPECT_EQ(row_text(v, 24, 0, 10), "x       y ");
    EXPECT_EQ(row_with(v, "second row"), -1);
    EXPECT_EQ(v.cursor.column, 9);
    EXPECT_EQ(v.cursor.row, 24);
}

TEST_F(WindowsTest, MarkedTextStyleBrightensTheLinesWrittenMeanwhile) {
    // Writing keeps the attribute already in the cell: style 1 changes the foreground to 0xE and
    // leaves background 2, giving 0x2E, while after style 5 the 0x20 stays as it was.
    host().video().fill(0, 0, 79, 0, screen::Cell{' ', 0x20});
    host().text_style(1);
    host().console_write(cp866::encode("E"));
    host().text_style(5);
    host().console_write(cp866::encode("n"));
    EXPECT_EQ(host().video().at(0, 0), (screen::Cell{'E', 0x2E}));
    EXPECT_EQ(host().video().at(1, 0), (screen::Cell{'n', 0x20}));
}

}  // namespace
}  // namespace gtd::test
