/*
 * Checks how a note is found by goods code: first the match of one stored entry against a key,
 * then find_note over a whole code.esr. stored_notes builds that file's bytes and TariffRoot keeps
 * them under its folder, from which find_note reads through root.files(). The last test goes
 * through files that yield no note, each put replacing the contents of the one before.
 */
#include "formats/tariff_notes.hpp"

#include <gtest/gtest.h>

#include "fixtures/tariff_fixture.hpp"

namespace gtd::formats::notes {
namespace {

using test::cp;

// Blanks fill the rest of the key after a short text, and a longer text is cut at the key's size.
Key key_of(std::string_view text) {
    Key k;
    k.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), k.size()), k.begin());
    return k;
}

// With 168471 stored, key 16847130000 matches on its first six digits, while 16847200000 differs
// at the sixth. An entry of blanks only has an empty prefix, so it matches.
TEST(TariffNotes, AnEntryKeyIsAPrefixEndedByItsFirstBlank) {
    struct Case {
        std::string_view entry, key;
        bool match;
    } cases[] = {
        {"168471      ", "16847130000", true},  {"168471      ", "16847200000", false},
        {"018471      ", "16847130000", false},  // another section
        {"16847130000 ", "16847130000", true},  {"16847130000 ", "16847130001", false},
        {"16847130000X", "16847130000", true},  // the 12th character is not compared
        {"            ", "16847130000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " / " + std::string(c.key));
        const std::vector<std::uint8_t> entry(c.entry.begin(), c.entry.end());
        EXPECT_EQ(key_matches(entry, key_of(c.key)), c.match);
    }
}

// The order in the file decides, not the length of the prefix: 16847130000 fits both of the first
// two entries and gets the shorter, earlier one.
TEST(TariffNotes, TheFirstMatchingEntryWins) {
    test::TariffRoot root;
    const std::vector<Note> stored = {
        {cp("168471"), cp("Примечание к товарной позиции")},
        {cp("16847130"), cp("Примечание к субпозиции")},
        {cp("16847200000"), cp("Примечание к коду")},
    };
    root.put("code.esr", stored_notes(stored));
    struct Case {
        std::string_view key;
        std::optional<std::string_view> note;
    } cases[] = {
        {"16847130000", "Примечание к товарной позиции"},
        {"16847200000", "Примечание к коду"},
        {"16847200001", std::nullopt},
        {"01010110000", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        auto note = find_note(root.files(), kPath, key_of(c.key));
        ASSERT_EQ(note.has_value(), c.note.has_value());
        if (!note) continue;
        auto expected = cp(*c.note);
        // The returned note includes its end mark. Only the bytes up to that mark are compared, so
        // whatever follows it is left open.
        expected.push_back(kEndOfNote);
        EXPECT_EQ(std::vector(note->begin(),
                              note->begin() + static_cast<std::ptrdiff_t>(expected.size())),
                  expected);
    }
}

TEST(TariffNotes, EmptyMissingOrDamagedFilesGiveNoNote) {
    test::TariffRoot root;
    const Key key = key_of("16847130000");
    EXPECT_FALSE(find_note(root.files(), kPath, key));
    // Three kinds of nothing are told apart here: no file, a file of zero bytes, and a well-formed
    // file without entries.
    root.put("code.esr", {});
    EXPECT_FALSE(find_note(root.files(), kPath, key));
    root.put("code.esr", stored_notes({}));
    EXPECT_FALSE(find_note(root.files(), kPath, key));
    // An entry whose offset lies past the file, and an index cut inside an entry.
    auto bytes = stored_notes(std::vector<Note>{{cp("16"), cp("текст")}});
    auto past = bytes;
    // The entry's 12 characters come first and its offset starts at byte 12, so these two
    // additions change the offset and leave the matching prefix 16 alone.
    past[12] = static_cast<std::uint8_t>(past[12] + 1);
    past[15] = static_cast<std::uint8_t>(past[15] + 0x40);
    root.put("code.esr", past);
    EXPECT_FALSE(find_note(root.files(), kPath, key));
    root.put("code.esr", std::span(bytes).first(10));
    EXPECT_FALSE(find_note(root.files(), kPath, key));
}

}  // namespace
}  // namespace gtd::formats::notes
