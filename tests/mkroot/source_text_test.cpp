#include "mkroot/source_text.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace gtd::mkroot {
namespace {

using Bytes = std::vector<std::uint8_t>;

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
        std::string error;
        auto text = dos_text(c.utf8, &error);
        ASSERT_TRUE(text) << c.utf8 << ": " << error;
        EXPECT_EQ(*text, c.expected) << c.utf8;
    }
}

TEST(DosText, RefusesWhatTheCodePageLacksNamingTheLine) {
    for (std::string utf8 : {"one\ntwo €\n", "one\ntwo \xD0\n", "one\n\xFF"}) {
        std::string error;
        EXPECT_FALSE(dos_text(utf8, &error)) << utf8;
        EXPECT_THAT(error, testing::HasSubstr("line 2")) << utf8;
    }
}

}  // namespace
}  // namespace gtd::mkroot
