/*
 * Pins down the screen buffer's memory layout and its clipping. A cell is a character byte
 * followed by an attribute byte, 80 cells to a row, and a write that crosses an edge loses the
 * part outside instead of running on into the next row.
 */
#include "platform/screen/video_buffer.hpp"

#include <gtest/gtest.h>

#include "platform/text/cp866.hpp"

namespace gtd::screen {
namespace {

TEST(VideoBuffer, BytesAreTheB800Layout) {
    VideoBuffer video;
    video.at(1, 0) = Cell{'A', 0x1F};
    video.at(0, 1) = Cell{'B', 0x4E};
    EXPECT_EQ(video.bytes()[2], 'A');
    EXPECT_EQ(video.bytes()[3], 0x1F);
    // The offset is (row * 80 + column) * 2, so row 1 begins at byte 160.
    EXPECT_EQ(video.bytes()[160], 'B');
    EXPECT_EQ(video.bytes()[161], 0x4E);
}

TEST(VideoBuffer, WritesAreCutAtTheEdges) {
    VideoBuffer video;
    video.clear(0x00);
    video.put(77, 3, bytes_of("Выход"_cp), 0x70);
    // Starting two columns left of the screen drops 'a' and 'b', so 'c' lands in column 0.
    video.put(-2, 4, bytes_of("abc"_cp), 0x70);
    video.put(0, 25, bytes_of("x"_cp), 0x70);  // below the screen: nothing
    video.put_chars(78, 5, bytes_of("xyz"_cp));
    EXPECT_EQ(video.at(76, 3), (Cell{' ', 0x00}));
    EXPECT_EQ(video.at(79, 3), (Cell{0xE5, 0x70}));  // 'х' of "Выход"
    EXPECT_EQ(video.at(0, 4), (Cell{'c', 0x70}));
    EXPECT_EQ(video.at(1, 4), (Cell{' ', 0x00}));
    EXPECT_EQ(video.at(79, 5), (Cell{'y', 0x00}));  // characters only
    EXPECT_EQ(video.at(0, 6), (Cell{' ', 0x00}));   // nothing wrapped
    video.fill(70, 20, 100, 30, Cell{0xB0, 0x17});
    EXPECT_EQ(video.at(79, 24), (Cell{0xB0, 0x17}));
    EXPECT_EQ(video.at(69, 24), (Cell{' ', 0x00}));
    EXPECT_EQ(video.at(70, 19), (Cell{' ', 0x00}));
}

}  // namespace
}  // namespace gtd::screen
