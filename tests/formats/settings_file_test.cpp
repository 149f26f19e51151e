/*
 * Checks a settings format in which an entry is a name, a zero byte, a length byte and a value,
 * and an empty name ends the list. skip_entries and settings_value find a value by counting runs
 * up to a zero and ignore the length byte, while entry_value and parse_settings obey the length
 * and stop at the end marker. build_settings writes what parsing accepts, and replace_value
 * changes a value without moving anything. As the counting relies on zeros, neither names nor
 * values may hold one.
 */
#include "formats/settings_file.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::formats {
namespace {

using test::bytes;
using namespace std::string_view_literals;

// "ab" = "xyz", "c" = "q", "d" = "" and the end marker at 14, then bytes after the marker.
const auto kFile = bytes(
    "ab\0\x03xyz"
    "c\0\x01q"
    "d\0\x00"
    "\0"
    "TAIL"sv);
// The same entries with nothing behind the marker: 15 bytes against the 19 of kFile.
const auto kBare = bytes(
    "ab\0\x03xyz"
    "c\0\x01q"
    "d\0\x00"
    "\0"sv);

// Each step goes to the next zero and then two bytes on, over the zero and the length byte. From 4
// the next zero is at 8, which gives 10, so a value and the name after it pass as one run. From
// the marker at 14 the step gives 16, inside kFile but beyond the end of kBare.
TEST(SkipEntries, LandsOnTheValueOfEntryK) {
    struct Case {
        std::size_t k;
        std::optional<std::size_t> with_tail, bare;
    };
    const Case cases[] = {
        {0, 0, 0},
        {1, 4, 4},
        {2, 10, 10},
        {3, 14, 14},
        // Past the end marker the routine keeps counting runs; the bare file ends first.
        {4, 16, std::nullopt},
        {5, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(skip_entries(kFile, c.k), c.with_tail) << "k=" << c.k;
        EXPECT_EQ(skip_entries(kBare, c.k), c.bare) << "k=" << c.k;
    }
    // The third argument is the starting offset: one step from 4 lands where two steps from 0 do.
    EXPECT_EQ(skip_entries(kFile, 1, 4), 10u);
    EXPECT_EQ(skip_entries(kFile, 0, kFile.size() + 1), std::nullopt);
    EXPECT_EQ(skip_entries(bytes("ab\0"sv), 1), std::nullopt);  // no byte after the run
}

TEST(SettingsValue, TakesTheRequestedCountWhateverTheLength) {
    EXPECT_EQ(bytes(*settings_value(kFile, 1, 3)), bytes("xyz"));
    // Five bytes from offset 4 run past the three-byte value into the next name and its zero, so
    // the caller has to know the length.
    EXPECT_EQ(bytes(*settings_value(kFile, 1, 5)), bytes("xyzc\0"sv));
    EXPECT_EQ(bytes(*settings_value(kFile, 3, 1)), bytes("\0"sv));
    EXPECT_EQ(settings_value(kFile, 1, 100), std::nullopt);
    // Even a request for no bytes fails when the entry cannot be reached.
    EXPECT_EQ(settings_value(kBare, 4, 0), std::nullopt);
}

TEST(EntryValue, RespectsTheLengthByte) {
    EXPECT_EQ(bytes(*entry_value(kFile, 1)), bytes("xyz"));
    EXPECT_EQ(bytes(*entry_value(kFile, 2)), bytes("q"));
    // An empty value is a result of its own and differs from nullopt, which stands for no such
    // entry.
    EXPECT_TRUE(entry_value(kFile, 3)->empty());
    EXPECT_EQ(entry_value(kFile, 4), std::nullopt);  // after the end marker
    EXPECT_EQ(entry_value(kFile, 0), std::nullopt);
}

TEST(ParseSettings, ReadsEntriesUpToTheEndMarker) {
    const auto entries = parse_settings(kFile);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0], (SettingsEntry{bytes("ab"), bytes("xyz")}));
    EXPECT_EQ((*entries)[2], (SettingsEntry{bytes("d"), {}}));
    EXPECT_EQ(end_of_entries(kFile), 14u);
    // A marker at the very start is a valid file without entries, unlike an empty file, which has
    // no marker.
    EXPECT_EQ(parse_settings(bytes("\0junk"sv))->size(), 0u);
}

TEST(ParseSettings, RefusesMalformedBytes) {
    const std::string_view cases[] = {
        ""sv,                // no end marker
        "ab"sv,              // name without its zero
        "ab\0"sv,            // no length byte
        "ab\0\x05xy"sv,      // value cut short
        "ab\0\x03x\0y\0"sv,  // value holding a zero
        "ab\0\x01x"sv,       // entries but no end marker
        "ab\0\x01x"
        "cd"sv,  // second name cut short
    };
    for (auto c : cases) {
        EXPECT_EQ(parse_settings(bytes(c)), std::nullopt) << testing::PrintToString(bytes(c));
        EXPECT_EQ(end_of_entries(bytes(c)), std::nullopt);
    }
}

TEST(BuildSettings, WritesWhatParsingReads) {
    // 255 bytes is the longest value a length byte can state, and the empty value covers the other
    // end.
    const std::vector<SettingsEntry> entries = {
        {bytes("Таможня"_cp), bytes("10000000")},
        {bytes("Валюта"_cp), bytes("USD")},
        {bytes("Примечание"_cp), {}},
        {bytes("x"), std::vector<std::uint8_t>(255, 'v')},
    };
    const auto plain = build_settings(entries);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->back(), 0);
    EXPECT_EQ(parse_settings(*plain), entries);
    EXPECT_EQ(bytes(*settings_value(*plain, 2, 3)), bytes("USD"));
}

TEST(BuildSettings, RefusesEntriesThatCannotBeStored) {
    // In the last case the ten entries keep to the rules for names and lengths one by one.
    // Together they would take 10 * (4 + 1 + 1 + 255) + 1 = 2611 bytes, and the list is refused.
    const std::vector<SettingsEntry> cases[] = {
        {{{}, bytes("v")}},                                   // empty name reads as the end
        {{bytes("a\0b"sv), bytes("v")}},                      // zero in the name
        {{bytes("a"), bytes("v\0w"sv)}},                      // zero in the value
        {{bytes("a"), std::vector<std::uint8_t>(256, 'v')}},  // longer than a length byte
        std::vector<SettingsEntry>(10, {bytes("name"), std::vector<std::uint8_t>(255, 'v')}),
    };
    for (const auto& entries : cases) EXPECT_EQ(build_settings(entries), std::nullopt);
}

TEST(ReplaceValue, EditsInPlaceKeepingEveryOtherByte) {
    struct Case {
        std::size_t k;
        std::string_view text;
        bool done;
        std::string_view after;
    };
    // The stored length stays fixed: a shorter text is padded with blanks, so Q fills three bytes,
    // and a longer one is cut, so LONGER becomes LON. A value of length 0 accepts a text and
    // changes nothing. A text holding a zero, entry 0 and an entry behind the marker are refused
    // with the file untouched.
    const Case cases[] = {
        {1, "Q", true,
         "ab\0\x03Q  "
         "c\0\x01q"
         "d\0\x00"
         "\0"
         "TAIL"sv},
        {1, "LONGER", true,
         "ab\0\x03LON"
         "c\0\x01q"
         "d\0\x00"
         "\0"
         "TAIL"sv},
        {2, "", true,
         "ab\0\x03xyz"
         "c\0\x01 "
         "d\0\x00"
         "\0"
         "TAIL"sv},
        {3, "anything", true,
         "ab\0\x03xyz"
         "c\0\x01q"
         "d\0\x00"
         "\0"
         "TAIL"sv},
        {1, "a\0"sv, false,
         "ab\0\x03xyz"
         "c\0\x01q"
         "d\0\x00"
         "\0"
         "TAIL"sv},
        {4, "x", false,
         "ab\0\x03xyz"
         "c\0\x01q"
         "d\0\x00"
         "\0"
         "TAIL"sv},
        {0, "x", false,
         "ab\0\x03xyz"
         "c\0\x01q"
         "d\0\x00"
         "\0"
         "TAIL"sv},
    };
    for (const auto& c : cases) {
        // replace_value edits its argument, so each case needs its own copy.
        auto file = kFile;
        EXPECT_EQ(replace_value(file, c.k, bytes(c.text)), c.done) << c.k << " " << c.text;
        EXPECT_EQ(file, bytes(c.after)) << c.k << " " << c.text;
    }
}

}  // namespace
}  // namespace gtd::formats
