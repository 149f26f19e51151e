// The reader: the whole text of one act, 20 lines at a time, in a buffer taken from DOS.
#include <gtest/gtest.h>

#include "formats/scramble.hpp"
#include "lawbk_fixture.hpp"

namespace gtd::tools::lawbk_test {
namespace {

constexpr int kLastTextRow = kTextRow + 19;

// F1 takes a picture of the text area, so a test sees the reader before Esc leaves it.
struct ScreenWatch : ScreenAtClose {
    std::vector<Bytes> top_rows, bottom_rows;
    void help(std::span<const std::uint8_t, 12> topic) override {
        top_rows.push_back(row_text(kTextRow, kTextColumn, kTextWidth));
        bottom_rows.push_back(row_text(kLastTextRow, kTextColumn, kTextWidth));
        FakeHost::help(topic);
    }
};
using Reader = LawBookOn<ScreenWatch>;

// The line of the act that a row shows, 0 for none of them.
int line_shown(const Bytes& row, int act, int lines) {
    for (int line = 1; line <= lines; ++line)
        if (row == line_text(act, line)) return line;
    return 0;
}

struct Scrolling {
    const char* name;
    int lines;
    std::vector<key::Code> keys;
    int first_line;
};

class LawbkScrolling : public ::testing::TestWithParam<Scrolling> {};

TEST_P(LawbkScrolling, ShowsTwentyLinesFromTheFirstLine) {
    const Scrolling& p = GetParam();
    Reader book;
    book.write_act(1, p.lines);
    book.host.queue_key(key::Enter);
    for (key::Code k : p.keys) book.host.queue_key(k);
    book.run({key::F1, key::Esc, key::Esc});
    ASSERT_EQ(book.host.top_rows.size(), 1u);
    EXPECT_EQ(line_shown(book.host.top_rows[0], 1, p.lines), p.first_line);
    const int bottom = p.first_line + 19;
    EXPECT_EQ(line_shown(book.host.bottom_rows[0], 1, p.lines), bottom <= p.lines ? bottom : 0);
}

using key::Down, key::Up, key::PgDn, key::PgUp;
INSTANTIATE_TEST_SUITE_P(
    Keys, LawbkScrolling,
    ::testing::Values(Scrolling{"opens_on_line_1", 45, {}, 1},
                      Scrolling{"down_one_line", 45, {Down, Down}, 3},
                      Scrolling{"down_stops_at_last_page", 21, {Down, Down, Down}, 2},
                      Scrolling{"twenty_lines_do_not_scroll", 20, {Down, PgDn}, 1},
                      Scrolling{"up_stops_at_line_1", 45, {Down, Up, Up}, 1},
                      Scrolling{"pgdn_by_twenty", 45, {PgDn}, 21},
                      Scrolling{"pgdn_to_last_page", 45, {PgDn, PgDn}, 26},
                      Scrolling{"pgdn_on_last_page", 45, {PgDn, PgDn, PgDn, Down}, 26},
                      Scrolling{"pgup_by_twenty", 45, {PgDn, PgDn, PgUp}, 6},
                      Scrolling{"pgup_to_line_1", 45, {PgDn, PgDn, PgUp, PgUp}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LawbkReader, CountsOnlyWholeLines) {
    // 69 bytes hold one line and one byte of the next; 67 bytes no whole line at all.
    for (const std::size_t size : {std::size_t{69}, std::size_t{67}}) {
        Reader book;
        Bytes plain(size, 'x');
        plain[66] = '\r';
        if (size > 67) plain[67] = '\n';
        book.write_stored(1, formats::scrambled(plain));
        book.write_act(2, 1);
        book.run({key::Enter, key::Down, key::F1, key::Esc, key::Esc});
        ASSERT_EQ(book.host.top_rows.size(), 1u);
        EXPECT_EQ(book.host.top_rows[0], Bytes(kTextWidth, 'x')) << size;
        EXPECT_EQ(formats::law_line_count(size), size / 68);
    }
}

TEST(LawbkReader, ReadsTheFirst65535BytesOfALongAct) {
    Reader book;
    book.write_act(1, 1000);
    book.host.queue_key(key::Enter);
    for (int page = 0; page < 60; ++page) book.host.queue_key(key::PgDn);
    book.run({key::Down, key::F1, key::Esc, key::Esc});
    // 65535 bytes hold 963 whole lines: the last page shows lines 944 to 963.
    EXPECT_EQ(line_shown(book.host.top_rows[0], 1, 1000), 944);
    EXPECT_EQ(line_shown(book.host.bottom_rows[0], 1, 1000), 963);
}

TEST(LawbkReader, GivesItsBufferBackAndRedrawsTheListWhereItWas) {
    Reader book;
    book.write_acts(6, 25);
    std::uint16_t free_before = 0, free_after = 0;
    (void)book.host.dos().arena.allocate(0xFFFF,
                                         &free_before);  // asks only for the largest free block
    book.run({key::Down, key::Down, key::Down, key::Down, key::Down, key::Enter, key::PgDn,
              key::F10, key::Esc});
    (void)book.host.dos().arena.allocate(0xFFFF,
                                         &free_after);  // asks only for the largest free block
    EXPECT_EQ(free_after, free_before);
    EXPECT_EQ(book.act_in_block(0), 3);
    EXPECT_EQ(book.marked_block(), 3);
    EXPECT_EQ(book.attribute(kTextColumn, kTextRow), kWindowColour);
}

TEST(LawbkReader, OpensOnTheCurrentActWithoutTheMark) {
    Reader book;
    book.write_acts(3, 25);
    book.run({key::Down, key::Enter, key::F1, key::Esc, key::Esc});
    EXPECT_EQ(line_shown(book.host.top_rows[0], 2, 25), 1);
}

TEST(LawbkReader, WithoutMemoryForTheBufferTheListStays) {
    Reader book;
    book.write_acts(2, 25);
    std::uint16_t largest = 0;
    (void)book.host.dos().arena.allocate(0xFFFF, &largest);  // asks only for the largest free block
    ASSERT_TRUE(book.host.dos().arena.allocate(largest - 4000).ok());
    book.run({key::Enter, key::F1, key::Esc});
    ASSERT_EQ(book.host.top_rows.size(), 1u);
    EXPECT_EQ(book.host.top_rows[0], line_text(1, 1));
    EXPECT_EQ(book.marked_block(), 0);
}

}  // namespace
}  // namespace gtd::tools::lawbk_test
