/*
 * Judges the renderer by the effect of its output: frame turns a VideoBuffer into bytes, a
 * VirtualTerminal takes them, and the tests read cells and cursor back. The renderer remembers
 * what it last sent, so a later frame holds only the differences and must go to the terminal that
 * received the earlier ones, in order. A terminal that missed them needs invalidate before the
 * next frame.
 */
#include "platform/screen/renderer.hpp"

#include <gtest/gtest.h>

#include "platform/screen/virtual_terminal.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::screen {
namespace {

using testing::VirtualTerminal;

// Every cell of the terminal shows the buffer's glyph in the buffer's colours.
void expect_shows(const VirtualTerminal& term, const VideoBuffer& video) {
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // The low four bits of the attribute are the foreground and the high four the
            // background. The first wrong cell ends the comparison, so one fault does not print a
            // failure for each cell.
            Cell want = video.at(column, row);
            testing::TerminalCell got = term.cell(column, row);
            SCOPED_TRACE(::testing::Message() << "cell " << column << "," << row);
            ASSERT_EQ(got.ch, cp866::to_glyph(want.ch));
            ASSERT_EQ(got.foreground, ansi_colour(want.attr & 0x0F));
            ASSERT_EQ(got.background, ansi_colour(want.attr >> 4));
        }
}

TEST(Renderer, ColoursAreTheDosColoursInAnsiOrder) {
    struct Case {
        std::uint8_t attr;
        int foreground, background;
    };
    // F0h: black on bright white (bit 7 is a bright background, not blinking); 4Eh: yellow on
    // red; 1Fh: bright white on blue; 06h: brown (DOS 6) is ANSI 3.
    const Case cases[] = {{0xF0, 0, 15}, {0x4E, 11, 1}, {0x1F, 15, 4}, {0x06, 3, 0}, {0x8C, 9, 8}};
    VideoBuffer video;
    for (int i = 0; i < int(std::size(cases)); ++i) video.at(i, 0) = Cell{'X', cases[i].attr};
    Renderer renderer;
    VirtualTerminal term;
    term.feed(renderer.frame(video));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(::testing::Message() << "attribute " << std::hex << int(cases[i].attr));
        EXPECT_EQ(term.cell(i, 0).foreground, cases[i].foreground);
        EXPECT_EQ(term.cell(i, 0).background, cases[i].background);
    }
}

TEST(Renderer, ShowsCyrillicBoxDrawingAndControlGlyphs) {
    VideoBuffer video;
    video.put(0, 0, bytes_of("╔══ Декларация ══╗"_cp), 0x1F);
    // Bytes such as 0Dh and 1Bh must arrive as glyphs. Sent as they are, they would move the
    // terminal's cursor or start an escape sequence.
    const std::uint8_t controls[] = {0x01, 0x02, 0x0D, 0x1B, 0x7F, 0xFF, 0xDB};
    video.put(0, 24, controls, 0x70);
    video.put(75, 12, bytes_of("ЁёЄє№"_cp), 0x07);  // up to the last column
    Renderer renderer;
    VirtualTerminal term;
    term.feed(renderer.frame(video));
    EXPECT_EQ(term.row_text(0), "╔══ Декларация ══╗");
    EXPECT_EQ(term.row_text(24), "☺☻♪←⌂\u00A0█");
    EXPECT_EQ(term.row_text(12), std::string(75, ' ') + "ЁёЄє№");
    expect_shows(term, video);
}

TEST(Renderer, SendsOnlyWhatChanged) {
    VideoBuffer video;
    video.put(0, 5, bytes_of("Сохранить документ на диске?"_cp), 0x4E);
    Renderer renderer;
    VirtualTerminal term;
    std::string first = renderer.frame(video);
    term.feed(first);
    EXPECT_EQ(renderer.frame(video), "") << "nothing changed";

    // One changed cell lies inside the old text and the other in the bottom right corner, so the
    // frame has to jump between them. The 40-byte limit leaves no room for repainting the row.
    video.at(10, 5).ch = 'X';
    video.at(79, 24) = Cell{'Z', 0xF0};
    std::string second = renderer.frame(video);
    EXPECT_LT(second.size(), 40u);
    EXPECT_EQ(second.find("Сохранить"), std::string::npos);
    // The changes land on a terminal that still shows the first frame.
    term.feed(second);
    expect_shows(term, video);

    // From here the renderer may not rely on what the terminal shows. A terminal that has seen
    // nothing else must therefore match the buffer after this one frame, although no cell has
    // changed.
    renderer.invalidate();
    std::string full = renderer.frame(video);
    EXPECT_GT(full.size(), first.size() / 2);
    VirtualTerminal fresh;
    fresh.feed(full);
    expect_shows(fresh, video);
}

TEST(Renderer, CursorShownOnlyWhenTheBufferShowsIt) {
    VideoBuffer video;
    Renderer renderer;
    VirtualTerminal term;
    term.feed(renderer.frame(video));
    EXPECT_FALSE(term.cursor_visible());

    video.cursor = Cursor{12, 7, true};
    video.at(3, 3).ch = 'A';
    term.feed(renderer.frame(video));
    EXPECT_TRUE(term.cursor_visible());
    EXPECT_EQ(term.cursor_column(), 12);
    EXPECT_EQ(term.cursor_row(), 7);

    video.cursor.column = 13;  // the field editor moved it: no cell changed
    term.feed(renderer.frame(video));
    EXPECT_EQ(term.cursor_column(), 13);

    // Drawing a cell moves the terminal's own cursor, so the frame must end by putting it back at
    // 13,7.
    video.at(50, 20).ch = 'B';  // drawing elsewhere leaves it where the buffer has it
    term.feed(renderer.frame(video));
    EXPECT_TRUE(term.cursor_visible());
    EXPECT_EQ(term.cursor_column(), 13);
    EXPECT_EQ(term.cursor_row(), 7);

    video.cursor.visible = false;
    term.feed(renderer.frame(video));
    EXPECT_FALSE(term.cursor_visible());
}

TEST(Renderer, TrueColourGivesTheVgaPalette) {
    VideoBuffer video;
    video.at(0, 0) = Cell{'x', 0x6E};  // yellow on brown
    Renderer renderer(RenderOptions{.true_colour = true});
    VirtualTerminal term;
    term.feed(renderer.frame(video));
    // Attribute 6Eh splits into foreground Eh and background 6. Brown has half the green of its
    // red, AA5500, where a plain dark yellow would be AAAA00.
    EXPECT_EQ(term.cell(0, 0).foreground_rgb, 0xFFFF55u);
    EXPECT_EQ(term.cell(0, 0).background_rgb, 0xAA5500u);
}

}  // namespace
}  // namespace gtd::screen
