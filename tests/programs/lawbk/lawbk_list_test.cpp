// The list of acts: the window, the count of acts, the page and its mark, keys and clicks.
#include <gtest/gtest.h>

#include "kit/exit_code.hpp"
#include "lawbk_fixture.hpp"

namespace gtd::tools::lawbk_test {
namespace {

// A lone Esc is enough to end the program, and that is when the fixture keeps the screen it checks
// later. No act is opened here, so one window is the whole count.
TEST(LawbkList, OpensItsWindowAndEndsWithItClosed) {
    LawBook book;
    book.write_acts(2);
    ASSERT_EQ(book.run({key::Esc}), common::kExitNormal);

    ASSERT_EQ(book.host.opened_windows.size(), 1u);
    // The corners are inclusive: the frame stands on columns 5 and 73 and rows 1 and 22. Text
    // starts one cell inside, at column 6 and row 2, which leaves rows 2 to 21, twenty rows for
    // four blocks of five.
    EXPECT_EQ(book.host.opened_windows[0], (Rect{5, 1, 73, 22}));
    EXPECT_EQ(book.host.frame_colours, std::vector<std::uint8_t>{kWindowColour});
    EXPECT_EQ(book.host.titles,
              std::vector<Bytes>{cp866::encode(" Н О Р М А Т И В Н Ы Е  А К Т Ы ")});
    // Depth 0 means that each window opened was also closed.
    EXPECT_EQ(book.host.window_depth(), 0);
    EXPECT_EQ(book.host.key_bar_resets, 1);
}

// The labels as they stand while the program waits (Esc restores the saved ones).
struct LabelWatch : ScreenAtClose {
    // Filled only when F1 calls help, so a script must press F1 before Esc or the array stays all
    // zero.
    std::array<std::array<std::uint8_t, 6>, 10> seen{};
    void help(std::span<const std::uint8_t, 12> topic) override {
        seen = key_labels;
        FakeHost::help(topic);
    }
};

// F6 and F7 have no label and must show six blanks. CP866 takes one byte for each letter, so a
// six-letter label fills its six-byte cell exactly.
TEST(LawbkList, LabelsTheKeysItAnswers) {
    LawBookOn<LabelWatch> book;
    book.run({key::F1, key::Esc});
    const char* labels[] = {"Помощь", "Машина", "Календ", "Вычисл", "Печать",
                            "      ", "      ", "MS-DOS", "MS-Win", "Выход "};
    for (int n = 0; n < 10; ++n) {
        const auto want = cp866::encode(labels[n]);
        EXPECT_EQ(Bytes(book.host.seen[n].begin(), book.host.seen[n].end()),
                  Bytes(want.begin(), want.end()))
            << "F" << n + 1;
    }
}

// Acts are looked for from 1 upwards and the count ends at the first missing file. With files 1, 2
// and 4 the count is 2: act 4 exists on disk but its block stays blank, as does the one before it.
TEST(LawbkList, CountsTheActsUpToTheFirstGap) {
    LawBook book;
    book.write_act(1, 5);
    book.write_act(2, 5);
    book.write_act(4, 5);
    book.run({key::Esc});
    EXPECT_EQ(book.act_in_block(0), 1);
    EXPECT_EQ(book.act_in_block(1), 2);
    EXPECT_EQ(book.row(kTextRow + 2 * kBlockRows), Bytes(kTextWidth, ' '));
    EXPECT_EQ(book.row(kTextRow + 3 * kBlockRows), Bytes(kTextWidth, ' '));
}

// Each act has 30 lines, far more than a block holds, so a title that ran on would spill into the
// next block and fail the row checks.
TEST(LawbkList, ShowsFiveTitleLinesOfEachActAndMarksTheCurrentBlock) {
    LawBook book;
    book.write_acts(3, 30);
    book.run({key::Esc});
    for (int line = 1; line <= 5; ++line) {
        EXPECT_EQ(book.row(kTextRow + line - 1), line_text(1, line));
        EXPECT_EQ(book.row(kTextRow + kBlockRows + line - 1), line_text(2, line));
    }
    // The mark covers 67 cells by 5 rows from column 6; the frame and the next block keep the
    // window colour.
    for (int row = kTextRow; row < kTextRow + kBlockRows; ++row) {
        EXPECT_EQ(book.attribute(kTextColumn, row), kMarked);
        EXPECT_EQ(book.attribute(72, row), kMarked);
        EXPECT_EQ(book.attribute(73, row), kWindowColour);
    }
    EXPECT_EQ(book.attribute(kTextColumn, kTextRow + kBlockRows), kWindowColour);
}

TEST(LawbkList, ShortTitleOfAnActIsFilledWithBlanksNotTheActBefore) {
    LawBook book;
    book.write_act(1, 5);
    book.write_act(2, 2);
    book.run({key::Esc});
    EXPECT_EQ(book.row(kTextRow + kBlockRows + 1), line_text(2, 2));
    EXPECT_EQ(book.row(kTextRow + kBlockRows + 2), Bytes(kTextWidth, ' '));
}

struct Paging {
    const char* name;
    int acts;
    std::vector<key::Code> keys;
    // Act numbers counted from 1: the act in the top block and the act that carries the mark.
    // Their difference is the marked block, 0 to 3, so a first of 2 and a current of 5 means block
    // 3.
    int first, current;
};

class LawbkPaging : public ::testing::TestWithParam<Paging> {};

// The keys of the case are queued before run adds its Esc, so the screen is taken after the last
// of them has been handled.
TEST_P(LawbkPaging, MovesTheMarkAndThePage) {
    const Paging& p = GetParam();
    LawBook book;
    book.write_acts(p.acts);
    for (key::Code k : p.keys) book.host.queue_key(k);
    book.run({key::Esc});
    EXPECT_EQ(book.act_in_block(0), p.first);
    EXPECT_EQ(book.marked_block(), p.current - p.first);
}

using key::Down, key::Up, key::PgDn, key::PgUp;
// The page never starts later than act count minus 3, or act 1 when there are four acts. With nine
// acts PgDn goes from 1 to 5, then to 6 instead of 9; PgUp goes from 6 to 2, then to 1 instead of
// -2. A page move puts the mark on the top act, but PgUp on the first page moves nothing and
// leaves the mark on act 2. Down and Up shift the page by one act only when the mark would leave
// it.
INSTANTIATE_TEST_SUITE_P(
    Keys, LawbkPaging,
    ::testing::Values(Paging{"down_in_page", 9, {Down, Down, Down}, 1, 4},
                      Paging{"down_past_page", 9, {Down, Down, Down, Down}, 2, 5},
                      Paging{"down_stops_at_last", 5, {Down, Down, Down, Down, Down, Down}, 2, 5},
                      Paging{"up_stops_at_first", 5, {Up}, 1, 1},
                      Paging{"up_in_page", 9, {Down, Down, Down, Down, Up, Up, Up}, 2, 2},
                      Paging{"up_past_page", 9, {Down, Down, Down, Down, Up, Up, Up, Up}, 1, 1},
                      Paging{"pgdn_five_acts_shows_2_to_5", 5, {PgDn}, 2, 2},
                      Paging{"pgdn_full_page", 9, {PgDn}, 5, 5},
                      Paging{"pgdn_to_last_page", 9, {PgDn, PgDn}, 6, 6},
                      Paging{"pgdn_on_last_page", 9, {PgDn, PgDn, PgDn}, 6, 6},
                      Paging{"pgdn_four_acts", 4, {PgDn}, 1, 1},
                      Paging{"pgup_by_four", 9, {PgDn, PgDn, PgUp}, 2, 2},
                      Paging{"pgup_to_first", 9, {PgDn, PgDn, PgUp, PgUp}, 1, 1},
                      Paging{"pgup_on_first", 9, {Down, PgUp}, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Down, PgDn, Enter and F5 have no act to work on and must do nothing, while F1 still gives help
// and F10 still ends the program normally.
TEST(LawbkList, WithoutActsTheWindowStaysEmptyAndKeysStillWork) {
    LawBook book;
    ASSERT_EQ(book.run({key::Down, key::PgDn, key::Enter, key::F5, key::F1, key::F10}), 0);
    for (int row = kTextRow; row < kTextRow + 20; ++row)
        EXPECT_EQ(book.row(row), Bytes(kTextWidth, ' ')) << row;
    EXPECT_EQ(book.marked_block(), -1);
    EXPECT_TRUE(book.host.printer.printed.empty());
    EXPECT_EQ(book.host.help_topics.size(), 1u);
}

// F1 is recorded among the help topics and not among the tools, so six keys before Esc give five
// tool names. The topic is always twelve bytes, here five letters and seven blanks.
TEST(LawbkList, ToolKeysCallTheHost) {
    LawBook book;
    book.write_acts(1);
    book.run({key::F1, key::F2, key::F3, key::F4, key::F8, key::F9, key::Esc});
    EXPECT_EQ(book.host.tools, (std::vector<std::string>{"typewriter", "calendar", "calculator",
                                                         "dos_shell", "windows"}));
    ASSERT_EQ(book.host.help_topics.size(), 1u);
    EXPECT_EQ(Bytes(book.host.help_topics[0].begin(), book.host.help_topics[0].end()),
              cp866::encode("lawbk       "));
}

// F3 stands in for anything that removes act 5 while the list is open.
struct RemovesActFive : ScreenAtClose {
    // The base method is not called, so this F3 leaves no "calendar" in the host's tools.
    void calendar() override { std::filesystem::remove(temp_root().at(formats::law_file_path(5))); }
};

// Six acts put the last page at act 3. Act 6 is still on disk but lies behind the gap, so it is
// dropped too. The two Downs take the mark from act 3 to act 4 and then stop there, which is block
// 1.
TEST(LawbkList, ActThatNoLongerOpensLowersTheCount) {
    LawBookOn<RemovesActFive> book;
    book.write_acts(6);
    // PgDn shows acts 3-6; act 5 is gone, so the page ends after act 4 and so does the list.
    book.run({key::F3, key::PgDn, key::Down, key::Down, key::Esc});
    EXPECT_EQ(book.act_in_block(0), 3);
    EXPECT_EQ(book.act_in_block(1), 4);
    EXPECT_EQ(book.act_in_block(2), 0);
    EXPECT_EQ(book.marked_block(), 1);
}

// Four Downs leave acts 2 to 5 on the page with act 5 in block 3. After the failed Enter the mark
// falls back to act 4, block 2, and the next Down can't move it. One Esc ends the program, since
// there is no reader to leave first.
TEST(LawbkList, EnterOnAnActThatNoLongerOpensMarksTheLastActLeft) {
    LawBookOn<RemovesActFive> book;
    book.write_acts(6);
    // Acts 2-5 shown, act 5 current, then act 5 goes: no reader, and the page ends at act 4.
    book.run(
        {key::Down, key::Down, key::Down, key::Down, key::F3, key::Enter, key::Down, key::Esc});
    EXPECT_EQ(book.act_in_block(0), 2);
    EXPECT_EQ(book.act_in_block(3), 0);
    EXPECT_EQ(book.marked_block(), 2);
}

}  // namespace
}  // namespace gtd::tools::lawbk_test
