// The main menu when it holds more jobs than it shows: marks on its frame, paging keys, and a
// sub-menu that opens inside the main menu's frame.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

constexpr std::string_view kLastJob = "Календарь и планы";

// The character at a screen column of a dump line (empty past its end).
std::string glyph(std::string_view line, int column) {
    int at = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t length = 1;
        while (i + length < line.size() &&
               (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80)
            ++length;
        if (at++ == column) return std::string(line.substr(i, length));
        i += length;
    }
    return {};
}

int column_of(std::string_view line, std::string_view text) {
    std::size_t position = line.find(text);
    if (position == std::string_view::npos) return -1;
    int column = 0;
    for (std::size_t i = 0; i < position; ++i)
        column += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    return column;
}

// The frame rows and columns of the main menu on a screen.
struct Frame {
    int top = -1, bottom = -1, left = -1, right = -1;
};

Frame main_frame(const Dump& dump) {
    Frame f;
    for (int row = 0; row < 24 && f.top < 0; ++row)
        if (dump.row(row).find("ГЛАВНОЕ МЕНЮ") != std::string::npos) f.top = row;
    if (f.top < 0) return f;
    f.left = column_of(dump.row(f.top), "╔");
    f.right = column_of(dump.row(f.top), "╗");
    for (int row = f.top + 1; row < 24 && f.bottom < 0; ++row)
        if (glyph(dump.row(row), f.left) == "╚") f.bottom = row;
    return f;
}

bool marked_above(const Dump& d, const Frame& f) {
    return d.row(f.top).find("▲") != std::string::npos;
}
bool marked_below(const Dump& d, const Frame& f) {
    return d.row(f.bottom).find("▼") != std::string::npos;
}

using MenuScroll = Scenario;

TEST_F(MenuScroll, MarksShowJobsOutOfSightAndPagesReachThem) {
    auto played = play("screen PgDn screen End screen Home screen");
    ASSERT_EQ(played.dumps.size(), 5u);
    const Frame f = main_frame(played.dumps[0]);
    ASSERT_GE(f.bottom, 0) << played.dumps[0].text();
    struct Shown {
        bool above, below, last_job;
    };
    const Shown expected[] = {{false, true, false},  // the first rows
                              {true, true, false},   // a page down
                              {true, false, true},   // End: the last job
                              {false, true, false}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Dump& d = played.dumps[i];
        EXPECT_EQ(marked_above(d, f), expected[i].above) << i << "\n" << d.text();
        EXPECT_EQ(marked_below(d, f), expected[i].below) << i << "\n" << d.text();
        EXPECT_EQ(d.contains(kLastJob), expected[i].last_job) << i << "\n" << d.text();
    }
}

TEST_F(MenuScroll, ClickOnAMarkPages) {
    const Dump first = play("").final_screen();
    const Frame f = main_frame(first);
    ASSERT_GE(f.bottom, 0) << first.text();
    const int mark = column_of(first.row(f.bottom), "▼");
    ASSERT_GT(mark, 0) << first.text();
    const std::string click = "click " + std::to_string(mark) + " " + std::to_string(f.bottom);
    const Dump paged = play(click + " " + click + " " + click).final_screen();
    EXPECT_TRUE(paged.contains(kLastJob)) << paged.text();
    EXPECT_TRUE(marked_above(paged, f)) << paged.text();
}

TEST_F(MenuScroll, SubMenuStaysInsideTheMainFrame) {
    for (const char* submenu : {"Справочники", "Настройки"}) {
        std::string opening = keys_to_job(submenu);
        ASSERT_FALSE(opening.empty()) << submenu;
        opening.resize(opening.rfind("Enter"));
        // The main menu with the bar on the sub-menu's entry, then the sub-menu open.
        auto played = play(opening + "screen Enter");
        ASSERT_EQ(played.dumps.size(), 2u);
        const Dump &menu = played.dumps[0], &open = played.dumps[1];
        const Frame f = main_frame(menu);
        ASSERT_GE(f.bottom, 0) << menu.text();
        ASSERT_TRUE(open.contains(std::string("═ ") + submenu + " ═")) << open.text();
        // The main menu's frame lines are as they were, its sides unbroken.
        EXPECT_EQ(open.row(f.top), menu.row(f.top)) << open.text();
        EXPECT_EQ(open.row(f.bottom), menu.row(f.bottom)) << open.text();
        for (int row = f.top + 1; row < f.bottom; ++row) {
            EXPECT_EQ(glyph(open.row(row), f.left), "║") << submenu << " row " << row;
            EXPECT_EQ(glyph(open.row(row), f.right), "║") << submenu << " row " << row;
        }
    }
}

}  // namespace
}  // namespace gtd::test
