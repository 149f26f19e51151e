/*
 * Checks the compiler of the window colour table against a complete source made in memory. Each
 * refusal case changes one place in that source and expects a message with the right line or
 * index.
 */
#include "mkroot/window_colours.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace gtd::mkroot {
namespace {

// Every index 00-2A with attribute 10h + index, so a byte out of place shows.
std::string full_source() {
    std::string source = "# colours\n\n";
    for (std::size_t i = 0; i < shell::kWindowElements; ++i) {
        char line[32];
        // The index is written in small hex letters and the attribute in capitals, so both must be
        // accepted.
        std::snprintf(line, sizeof line, "%02zx %02zX  # element\n", i, 0x10 + i);
        source += line;
    }
    return source;
}

TEST(WindowColours, EachIndexLandsOnItsByte) {
    auto colours = compile_window_colours(full_source());
    ASSERT_TRUE(colours.ok()) << colours.error.text();
    for (std::size_t i = 0; i < colours.value.size(); ++i)
        EXPECT_EQ(colours.value[i], 0x10 + i) << i;
}

TEST(WindowColours, RefusesBadSources) {
    struct Case {
        std::string change_from, change_to, message;
    };
    const Case cases[] = {
        {"05 15", "05 1", "line 8: expected an index"},   // one-digit attribute
        {"05 15", "05 1G", "line 8: expected an index"},  // not hexadecimal
        {"05 15", "05 15 16", "line 8: expected an index"},
        {"05 15", "06 16", "line 9: index given twice"},
        {"05 15", "2B 15", "line 8: index beyond 2A"},
        {"05 15  # element\n", "", "index 05 missing"},
    };
    for (const auto& c : cases) {
        std::string source = full_source();
        auto at = source.find(c.change_from);
        ASSERT_NE(at, std::string::npos);
        source.replace(at, c.change_from.size(), c.change_to);
        auto built = compile_window_colours(source);
        EXPECT_FALSE(built.ok()) << c.change_to;
        EXPECT_THAT(built.error.text(), testing::HasSubstr(c.message)) << c.change_to;
    }
}

}  // namespace
}  // namespace gtd::mkroot
