/*
 * Checks how a 12-byte help key becomes a file path and how the text behind that path is loaded.
 * Path building is tested alone first, as it decides which keys may name a file at all; loading
 * then runs against a temporary installation. Keys that are refused and files that don't exist
 * both give an empty result, so a caller has one case to handle.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "formats/help_topics.hpp"
#include "shell/text_viewer.hpp"
#include "support/temp_root.hpp"

namespace gtd::shell {
namespace {

// A 12-byte help key from a text of at most 12 bytes, padded with blanks.
std::array<std::uint8_t, 12> key_of(std::string_view text, std::uint8_t pad = ' ') {
    // The key has a fixed size and no terminator; text beyond 12 bytes is cut off.
    std::array<std::uint8_t, 12> key;
    key.fill(pad);
    std::memcpy(key.data(), text.data(), std::min(text.size(), key.size()));
    return key;
}

TEST(HelpTopicPath, PlainKeysNameAFileUnderDatHelp) {
    struct Case {
        std::array<std::uint8_t, 12> key;
        const char* path;  // nullptr: refused
    };
    // A name has room for 8 + 3 characters. "abcdefghijk" has 11 and is split after the eighth,
    // while "abcdefghijkl" has 12 and is refused. Blanks or zeros count as padding at the end
    // only: inside the name or before it they make the key invalid.
    const Case cases[] = {
        {key_of("edihelp"), "dat\\help\\edihelp.hlp"},
        {key_of("DOLISTL"), "dat\\help\\dolistl.hlp"},
        {key_of("sys_2", 0), "dat\\help\\sys_2.hlp"},
        {key_of("grafa_22_1"), "dat\\help\\grafa_22._1"},  // longer than a DOS name
        {key_of("abcdefghijk"), "dat\\help\\abcdefgh.ijk"},
        {key_of("abcdefghijkl"), nullptr},
        {key_of(""), nullptr},
        {key_of(" edihelp"), nullptr},
        {key_of("edi help"), nullptr},
        {key_of("../cnf/x"), nullptr},
        {key_of("..\\cnf"), nullptr},
        {key_of("c:edihelp"), nullptr},
        {key_of("edi.hlp"), nullptr},
        {key_of("\xA0\xA1"), nullptr},  // cp866 letters
        {key_of(std::string_view("edi\0x", 5)), nullptr},
    };
    for (const auto& c : cases) {
        auto path = help_topic_path(c.key);
        std::string shown(c.key.begin(), c.key.end());
        if (c.path)
            EXPECT_EQ(path, c.path) << shown;
        else
            EXPECT_FALSE(path) << shown;
    }
}

TEST(LoadHelpTopic, ReadsTheInstalledTextCutToWhatTheViewerShows) {
    test::TempRoot root;
    dos::Files files(
        dos::DriveMap{root.path(), root.path() / "host" / "a", root.path() / "host" / "b", 2});
    root.write("dat\\help\\edihelp.hlp", "\x8F\xAE\xAC\xAE\xE9\xEC\r\n");  // "Помощь"
    // 100 characters over the limit, so the size compared below can only come from cutting.
    root.write("dat\\help\\long.hlp", std::string(kViewerTextMax + 100, 'x'));
    root.write("cnf\\secret.hlp", "not help");

    // The key's mixed case must still find the file, which is stored in small letters.
    auto text = load_help_topic(files, key_of("EdiHelp"));
    // Stops the test here if nothing was loaded, because the next line reads through the result.
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text->begin(), text->end()), "\x8F\xAE\xAC\xAE\xE9\xEC\r\n");
    auto long_text = load_help_topic(files, key_of("long"));
    ASSERT_TRUE(long_text);
    EXPECT_EQ(long_text->size(), kViewerTextMax);
    EXPECT_FALSE(load_help_topic(files, key_of("missing")));
    EXPECT_FALSE(load_help_topic(files, key_of("..\\..\\cnf\\secret")));
}

}  // namespace
}  // namespace gtd::shell
