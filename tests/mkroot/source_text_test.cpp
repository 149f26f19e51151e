/*
 * Checks the text helpers that the builders of a new root rest on. One turns UTF-8 into code page
 * 866 with DOS line ends, or refuses and names the line. The others cut a source into numbered
 * data lines, split a line into trimmed columns and read a column as a whole number. A table
 * source passes through them in that order, and the line numbers have to survive so that errors
 * can quote them.
 */
#include "mkroot/source_text.hpp"
#include "fixtures/test_bytes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace gtd::mkroot {
namespace {

using test::Bytes;

TEST(DosText, ConvertsToCodePage866WithDosLineEnds) {
    struct Case {
        std::string utf8;
        Bytes expected;
    };
    const Case cases[] = {
        {"", {}},
        {"F1\n", {'F', '1', '\r', '\n'}},
        {"F1\r\n", {'F', '1', '\r', '\n'}},  // a source saved with CR LF
        {"Да ё №\n", {0x84, 0xA0, ' ', 0xF1, ' ', 0xFC, '\r', '\n'}},
        {"╔═╗", {0xC9, 0xCD, 0xBB}},
    };
    for (const auto& c : cases) {
        auto text = dos_text(c.utf8);
        ASSERT_TRUE(text.ok()) << c.utf8 << ": " << text.error.text();
        EXPECT_EQ(text.value, c.expected) << c.utf8;
    }
}

TEST(DosText, RefusesWhatTheCodePageLacksNamingTheLine) {
    for (std::string utf8 : {"one\ntwo €\n", "one\ntwo \xD0\n", "one\n\xFF"}) {
        auto built = dos_text(utf8);
        EXPECT_FALSE(built.ok()) << utf8;
        EXPECT_THAT(built.error.text(), testing::HasSubstr("line 2")) << utf8;
    }
}

// Error messages name the line, so a line keeps its number however many lines are left out.
TEST(DataLines, LeaveOutBlankAndCommentLinesKeepingTheNumbers) {
    const auto lines =
        data_lines("# a comment\r\n  first | 1 \r\n\n\t\nsecond\n  # indented comment\nthird");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[0].text, "first | 1");
    EXPECT_EQ(lines[1].number, 5);
    EXPECT_EQ(lines[1].text, "second");
    EXPECT_EQ(lines[2].number, 7);
    EXPECT_EQ(lines[2].text, "third");
    EXPECT_TRUE(data_lines("").empty());
}

TEST(SourceColumns, SplitTrimAndReadWholeNumbers) {
    // An empty column is kept as an empty string, so the columns after it do not move up.
    EXPECT_THAT(split(" a | b b |  | c ", '|'), testing::ElementsAre("a", "b b", "", "c"));
    EXPECT_THAT(split("да/нет", '/'), testing::ElementsAre("да", "нет"));
    EXPECT_THAT(split("alone", '|'), testing::ElementsAre("alone"));
    EXPECT_EQ(trim(" \t\r "), "");
    struct Case {
        std::string_view text;
        std::optional<int> value;
    };
    // The whole text must be the number: nothing is trimmed here, so " 1" is refused, as are a
    // plus sign, trailing letters and a value too large for int.
    const Case cases[] = {{"0", 0},
                          {"2047", 2047},
                          {"-3", -3},
                          {"", std::nullopt},
                          {"12a", std::nullopt},
                          {" 1", std::nullopt},
                          {"+1", std::nullopt},
                          {"99999999999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(whole_number(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace gtd::mkroot
