// The settings editor's reading of the bytes and its window: entries found, help topic, sizes.
#include <gtest/gtest.h>

#include <algorithm>

#include "programs/optset/optset_fixture.hpp"
#include "programs/optset/settings.hpp"
#include "programs/optset/window.hpp"

namespace gtd::test {
namespace {

using namespace tools::optset;

// An entry with a name of `name` letters and a value of `length` blanks.
formats::SettingsEntry sized(std::size_t name, std::size_t length) {
    return {Bytes(name, 'n'), Bytes(length, ' ')};
}

// Builds the text without a file or a host. The entry list is made last because it is found in the
// bytes copied above it.
SettingsText text_of(const std::vector<formats::SettingsEntry>& entries) {
    SettingsText text;
    const auto plain = formats::build_settings(entries);
    EXPECT_TRUE(plain);
    if (!plain) return text;
    std::copy(plain->begin(), plain->end(), text.plain.begin());
    text.bytes_read = plain->size();
    text.entries = find_entries(text.read(), kMostEntries);
    return text;
}

// An entry is a name, a zero, one length byte and that many value bytes. A zero where a name
// should begin is the end marker. A broken entry ends the list, but the whole ones before it stay.
TEST(OptsetEntries, TheListEndsAtTheMarkerOrAtTheFirstBrokenEntry) {
    struct Case {
        const char* what;
        Bytes plain;
        std::size_t most, found;
    };
    // In the first case 'a' takes bytes 0 to 3, 'b' takes 4 to 8 and the marker is byte 9. In the
    // case of a value holding a zero, 'b' claims the two bytes 'y' and 0, so it is dropped and one
    // entry is left.
    const Case cases[] = {
        {"two entries and the marker", {'a', 0, 1, 'x', 'b', 0, 2, 'y', 'z', 0}, 9, 2},
        {"bytes after the marker", {'a', 0, 1, 'x', 0, 'b', 0, 1, 'y'}, 9, 1},
        {"no bytes", {}, 9, 0},
        {"the marker first", {0, 'a', 0, 1, 'x'}, 9, 0},
        {"a value running past the end", {'a', 0, 1, 'x', 'b', 0, 5, 'y'}, 9, 1},
        {"a value holding a zero", {'a', 0, 1, 'x', 'b', 0, 2, 'y', 0, 0}, 9, 1},
        {"a name without its zero", {'a', 0, 1, 'x', 'b', 'c'}, 9, 1},
        {"no length byte", {'a', 0, 1, 'x', 'b', 0}, 9, 1},
        {"no marker after a whole entry", {'a', 0, 1, 'x'}, 9, 1},
        {"more entries than wanted", {'a', 0, 1, 'x', 'b', 0, 1, 'y', 0}, 1, 1},
    };
    for (const Case& c : cases) {
        const auto entries = find_entries(c.plain, c.most);
        ASSERT_EQ(entries.size(), c.found) << c.what;
        for (const EntryPlace& e : entries) EXPECT_LE(e.value + e.length, c.plain.size()) << c.what;
    }
    // Places are offsets from the start of the text: name 'b' at 4, its zero at 5, its length at
    // 6, its value at 7.
    const auto two = find_entries(cases[0].plain, 9);
    EXPECT_EQ(two[1].name, 4u);
    EXPECT_EQ(two[1].name_length, 1u);
    EXPECT_EQ(two[1].value, 7u);
    EXPECT_EQ(two[1].length, 2u);
}

TEST(OptsetEntries, HelpTopicIsTheFileNameBlankPadded) {
    // The topic has twelve characters, so a longer name is cut there. The directory goes before
    // the extension does, otherwise the dot in "b.c" would end the name too early.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"cnf\\dekl.cnf", "dekl        "},
        {"dekl.cnf", "dekl        "},
        {"cnf\\modem", "modem       "},
        {"a\\b.c\\prnpar.cnf", "prnpar      "},
        {"cnf\\averyverylongname.cnf", "averyverylon"},
        {"", "            "},
    };
    for (const auto& [path, topic] : cases) {
        const auto got = help_topic(path);
        EXPECT_EQ(std::string(got.begin(), got.end()), topic) << path;
    }
}

TEST(OptsetEntries, RequestPathEndsAtItsZeroOrAtTheHundredthByte) {
    // With no zero among the hundred bytes the whole buffer is the path, so the reader must stop
    // at the buffer's size.
    Bytes request(100, 'x');
    EXPECT_EQ(request_path(request).size(), 100u);
    request[12] = 0;
    EXPECT_EQ(request_path(request).size(), 12u);
}

TEST(OptsetWindow, SizeFollowsTheWidestRowAndTheEntryCount) {
    struct Case {
        const char* what;
        std::vector<formats::SettingsEntry> entries;
        Rect rect;
    };
    // Width is name + 1 + value + 6, held between 21 and 80 columns, and height is the entry count
    // plus two frame rows. The window is centred with halves rounded down: 8 + 1 + 8 + 6 = 23
    // columns leave 57, so it starts at column 28 and ends at 50. Three entries need 5 of 25 rows,
    // which puts the top at row 10.
    const Case cases[] = {
        {"three narrow entries: the least width",
         {sized(3, 1), sized(3, 2), sized(5, 3)},
         {29, 10, 49, 14}},
        {"name 30 and value 30: 30 + 1 + 30 + 6", {sized(30, 30)}, {6, 11, 72, 13}},
        {"one column short of the least width", {sized(7, 6)}, {29, 11, 49, 13}},
        {"exactly the least width", {sized(7, 7)}, {29, 11, 49, 13}},
        {"one column beyond the least width", {sized(8, 8)}, {28, 11, 50, 13}},
        {"no entries", {}, {29, 11, 49, 12}},
        {"wider than the screen: cut to it", {sized(60, 60)}, {0, 11, 79, 13}},
    };
    for (const Case& c : cases) EXPECT_EQ(window_for(text_of(c.entries)).rect, c.rect) << c.what;
}

TEST(OptsetWindow, EntriesBeyondTheRowsAboveTheKeyBarAreNotShown) {
    // Thirty entries go in, but the search stops at kMostEntries. A frame from row 0 to kRows - 2
    // has kRows - 3 rows inside.
    const SettingsText text = text_of(std::vector<formats::SettingsEntry>(30, sized(4, 4)));
    ASSERT_EQ(text.entries.size(), kMostEntries);
    const Rect rect = window_for(text).rect;
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.bottom, screen::kRows - 2);
}

TEST(OptsetWindow, AValueIsEditedWhereItStandsAndCutAtTheFrame) {
    const SettingsText text = text_of({sized(3, 2), sized(60, 60)});
    const Window window = window_for(text);
    const ValuePlace first = value_place(window, text, 0);
    EXPECT_EQ(first.column, window.rect.left + 1 + 1 + 3 + 1);
    EXPECT_EQ(first.row, window.rect.top + 1);
    EXPECT_EQ(first.width, 2);
    const ValuePlace wide = value_place(window, text, 1);
    // The second entry stretches the frame over columns 0 to 79, so its value starts at 0 + 1 + 1
    // + 60 + 1 = 63. Of its 60 characters 16 can be edited on screen.
    EXPECT_EQ(wide.column, 63);
    EXPECT_EQ(wide.width, 78 - 63 + 1) << "up to the inner right column";
}

TEST(OptsetWindow, AClickFindsTheEntryOfItsRowInsideTheFrame) {
    const SettingsText text = text_of({sized(3, 1), sized(3, 2), sized(5, 3)});
    const Window window = window_for(text);  // 29,10 - 49,14
    // The entry is the row less the first inner row: 13 - 11 = 2. The last argument is the entry
    // count, which is also the answer for a click that hits no entry.
    EXPECT_EQ(window.entry_at(30, 11, 3), 0u);
    EXPECT_EQ(window.entry_at(48, 13, 3), 2u);
    // Left, right, top and bottom frame in turn, then a row far below the window.
    for (auto [column, row] : {std::pair{29, 11}, {49, 11}, {35, 10}, {35, 14}, {35, 24}})
        EXPECT_EQ(window.entry_at(column, row, 3), 3u) << column << "," << row;
}

}  // namespace
}  // namespace gtd::test
