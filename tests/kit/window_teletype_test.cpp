/*
 * Runs window_teletype on a screen held in memory and compares what the window shows afterwards.
 * The fixture fills the screen with dots, blanks the window inside it and puts the cursor at the
 * window's corner. The cursor lives in the video buffer, so a second write continues where the
 * first one stopped. Rows are read back with one dot on either side, which makes a character
 * written past an edge visible.
 */
#include "kit/window_teletype.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"

namespace gtd::common {
namespace {

// A text area of 10 columns and 3 rows: columns 20-29, rows 5-7.
constexpr Rect kWindow{20, 5, 29, 7};
constexpr std::uint8_t kBlank = 0x1F;

struct Teletype {
    screen::VideoBuffer video;
    Teletype() {
        video.fill(0, 0, 79, 24, screen::Cell{'.', 0x07});
        video.fill(kWindow.left, kWindow.top, kWindow.right, kWindow.bottom,
                   screen::Cell{' ', kBlank});
        video.cursor = {kWindow.left, kWindow.top, true};
    }
    Teletype& write(std::string_view text) {
        window_teletype(video, kWindow, test::bytes(text), kBlank);
        return *this;
    }
    // The window's rows with one column of the screen on either side.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int row = kWindow.top; row <= kWindow.bottom; ++row) {
            std::string s;
            for (int column = kWindow.left - 1; column <= kWindow.right + 1; ++column)
                s += static_cast<char>(video.at(column, row).ch);
            out.push_back(s);
        }
        return out;
    }
    std::pair<int, int> cursor() const {
        return {video.cursor.column - kWindow.left, video.cursor.row - kWindow.top};
    }
};

using Rows = std::vector<std::string>;

TEST(WindowTeletype, WrapsAtTheRightEdgeAndScrollsAtTheBottom) {
    Teletype t;
    t.write("0123456789abc");
    EXPECT_EQ(t.rows(), (Rows{".0123456789.", ".abc       .", ".          ."}));
    EXPECT_EQ(t.cursor(), std::make_pair(3, 1));
    // A carriage return alone starts a new line here. The second one comes on the bottom row, so
    // the digits scroll off the top and line4 takes the freed row.
    t.write("\rline3\rline4");
    EXPECT_EQ(t.rows(), (Rows{".abc       .", ".line3     .", ".line4     ."}));
    EXPECT_EQ(t.video.at(kWindow.left, kWindow.bottom).attr, 0x1F);
    EXPECT_EQ(t.video.at(kWindow.left - 1, kWindow.bottom).attr, 0x07);  // outside untouched
}

TEST(WindowTeletype, BackspaceTabAndOtherControls) {
    Teletype t;
    t.write("ab\b\bX\b\b\bY");  // backspace blanks and stops at the left edge
    EXPECT_EQ(t.rows()[0], ".Y         .");
    EXPECT_EQ(t.cursor(), std::make_pair(1, 0));
    // The cursor is at column 1, so the tab goes to 8. T leaves it at 9, from where the next stop
    // lies beyond the 10 columns.
    t.write("\tT");  // to column 8 of the window
    EXPECT_EQ(t.rows()[0], ".Y       T .");
    t.write("\tU");  // past the right edge: a new line
    EXPECT_EQ(t.rows()[1], ".U         .");
    t.write(
        "\n\a\x1b"
        "V");  // ignored
    EXPECT_EQ(t.rows()[1], ".UV        .");
}

TEST(WindowTeletype, WritingTheLastCellScrollsAtOnce) {
    Teletype t;
    // Two returns lead to the bottom row. The tenth digit fills it and scrolls it up without
    // waiting for an eleventh character.
    t.write("\r\r0123456789");
    EXPECT_EQ(t.rows(), (Rows{".          .", ".0123456789.", ".          ."}));
    EXPECT_EQ(t.cursor(), std::make_pair(0, 2));
}

TEST(WindowTeletype, CursorOutsideTheWindowStartsAtItsCorner) {
    Teletype t;
    t.video.cursor = {0, 0, true};
    t.write("Z");
    EXPECT_EQ(t.rows()[0], ".Z         .");
    EXPECT_EQ(t.video.at(0, 0).ch, '.');
}

}  // namespace
}  // namespace gtd::common
