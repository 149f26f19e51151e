/*
 * Checks the routines that write straight into the video buffer, and the one that prints text
 * through the host. Cells are given a known character and colour beforehand, so the tests can see
 * what was changed and what was left alone.
 */
#include "kit/screen_routines.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"
#include "support/fake_host.hpp"

namespace gtd::common {
namespace {

TEST(CopyToScreen, WritesCharactersOnlyAndRunsIntoTheNextRow) {
    screen::VideoBuffer video;
    video.fill(0, 0, 79, 24, screen::Cell{'.', 0x1E});
    // Columns 78 and 79 take "ab", and "cd" goes on at column 0 of row 4. The colour 0x1E must
    // survive, as only characters are copied.
    copy_to_screen(video, 78, 3, test::bytes("abcd"));
    EXPECT_EQ(video.at(78, 3), (screen::Cell{'a', 0x1E}));
    EXPECT_EQ(video.at(79, 3), (screen::Cell{'b', 0x1E}));
    EXPECT_EQ(video.at(0, 4), (screen::Cell{'c', 0x1E}));
    EXPECT_EQ(video.at(1, 4), (screen::Cell{'d', 0x1E}));
    EXPECT_EQ(video.at(2, 4).ch, '.');
}

TEST(CopyToScreen, StopsAtTheEndOfTheScreen) {
    screen::VideoBuffer video;
    // Only two cells are left before the end of the screen, so the 'z' is dropped.
    copy_to_screen(video, 78, 24, test::bytes("xyz"));
    EXPECT_EQ(video.at(78, 24).ch, 'x');
    EXPECT_EQ(video.at(79, 24).ch, 'y');
    copy_to_screen(video, 0, 25, test::bytes("q"));  // below the screen: nothing
    copy_to_screen(video, -1, 0, test::bytes("q"));
    EXPECT_EQ(video.at(0, 0).ch, ' ');
}

TEST(ScreenRoutines, ClearScreenAndCursor) {
    screen::VideoBuffer video;
    video.fill(0, 0, 79, 24, screen::Cell{'#', 0x4F});
    set_cursor(video, 10, 5);
    EXPECT_EQ(video.cursor, (screen::Cursor{10, 5, true}));
    clear_screen(video);
    EXPECT_EQ(video.at(79, 24), (screen::Cell{' ', 0x07}));
    EXPECT_EQ(video.at(0, 0), (screen::Cell{' ', 0x07}));
    EXPECT_EQ(video.cursor, (screen::Cursor{0, 0, true}));
    hide_cursor(video);
    // Hiding also moves the cursor to row 25, just below the last row, 24.
    EXPECT_EQ(video.cursor.row, 25);
    EXPECT_FALSE(video.cursor.visible);
}

TEST(ScreenRoutines, PrintTextStopsAtTheZero) {
    test::FakeHost host;
    const std::uint8_t text[] = {'O', 'K', 0, 'X'};
    print_text(host, text);
    print_text(host, test::bytes("!"));  // no zero: the whole text
    EXPECT_EQ(test::text(host.console), "OK!");
}

}  // namespace
}  // namespace gtd::common
