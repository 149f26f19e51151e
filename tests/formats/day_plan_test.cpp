// The day plan file: its name, its position-keyed scramble and how a page is read and stored.
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/day_plan.hpp"
#include "support/temp_root.hpp"

namespace gtd::formats {
namespace {

TEST(DayPlanFile, NameIsYearMonthDay) {
    EXPECT_EQ(day_plan_path({2026, 1, 5}), "dat\\20260105.day");
    EXPECT_EQ(day_plan_path({1999, 12, 31}), "dat\\19991231.day");
    EXPECT_EQ(day_plan_path({987, 3, 9}), "dat\\09870309.day");
}

TEST(DayPlanScramble, RotatesThePositionMixedByte) {
    struct Case {
        std::uint8_t plain;
        std::size_t position;
        std::uint8_t stored;
    };
    const Case cases[] = {
        {0x41, 0, 0x82},                        // rotate-left of 41h
        {0x41, 1, 0x80},                        // 41h XOR 1 = 40h
        {0xC1, 0, 0x83},                        // the top bit comes round to the bottom
        {0x20, 0x20, 0x00}, {0x41, 256, 0x82},  // the position counts modulo 256
        {0x20, 549, 0x0A},                      // 549 mod 256 = 25h; 20h XOR 25h = 05h
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scramble_plan_byte(c.plain, c.position), c.stored) << c.position;
        EXPECT_EQ(descramble_plan_byte(c.stored, c.position), c.plain) << c.position;
    }
    for (std::size_t position = 0; position < 512; ++position)
        for (int b = 0; b < 256; ++b)
            ASSERT_EQ(descramble_plan_byte(
                          scramble_plan_byte(static_cast<std::uint8_t>(b), position), position),
                      b);
}

dos::DriveMap drives_of(const std::filesystem::path& root) {
    dos::DriveMap drives;
    drives.root = root;
    return drives;
}

class DayPlanStore : public ::testing::Test {
  protected:
    test::TempRoot root;
    dos::Files files{drives_of(root.path())};
    const PlanDate date{2026, 1, 15};
    const std::string_view file = "dat\\20260115.day";

    static DayPlanPage page_of(std::string_view text) {
        DayPlanPage page;
        page.fill(' ');
        std::copy(text.begin(), text.end(), page.begin());
        return page;
    }
};

TEST_F(DayPlanStore, PageIsStoredScrambledInFullAndReadBack) {
    DayPlanPage page = page_of("Declarations to the customs office");
    page.back() = 'Z';
    ASSERT_EQ(store_day_plan(files, date, page), dos::error::none);
    auto stored = root.read(file);
    ASSERT_EQ(stored.size(), kDayPlanSize);
    EXPECT_EQ(stored[0], scramble_plan_byte('D', 0));
    EXPECT_EQ(stored[kDayPlanSize - 1], scramble_plan_byte('Z', kDayPlanSize - 1));
    descramble_day_plan(stored);
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), page.begin()));
    EXPECT_EQ(*load_day_plan(files, date), page);
    EXPECT_FALSE(root.exists("dat\\20260115.dy$"));
}

TEST_F(DayPlanStore, MissingShortAndLongFiles) {
    EXPECT_TRUE(blank_page(*load_day_plan(files, date)));

    // A short file fills the start of the page; the rest stays blank, not descrambled blanks.
    std::vector<std::uint8_t> short_file = {scramble_plan_byte('H', 0), scramble_plan_byte('i', 1)};
    root.write(file, short_file);
    EXPECT_EQ(*load_day_plan(files, date), page_of("Hi"));

    // Bytes past the page are not read.
    std::vector<std::uint8_t> long_file(kDayPlanSize + 10, 0);
    for (std::size_t i = 0; i < long_file.size(); ++i) long_file[i] = scramble_plan_byte('x', i);
    root.write(file, long_file);
    DayPlanPage all_x;
    all_x.fill('x');
    EXPECT_EQ(*load_day_plan(files, date), all_x);
}

TEST_F(DayPlanStore, BlankPageRemovesTheFile) {
    ASSERT_EQ(store_day_plan(files, date, page_of("meeting")), dos::error::none);
    ASSERT_TRUE(root.exists(file));
    EXPECT_EQ(store_day_plan(files, date, page_of("")), dos::error::none);
    EXPECT_FALSE(root.exists(file));
    // A day that never had a plan: nothing to remove is no error.
    EXPECT_EQ(store_day_plan(files, date, page_of("")), dos::error::none);
}

TEST_F(DayPlanStore, FailedWriteKeepsTheOldPlan) {
    ASSERT_EQ(store_day_plan(files, date, page_of("old plan")), dos::error::none);
    files.limit_writes(100);
    EXPECT_NE(store_day_plan(files, date, page_of("new plan")), dos::error::none);
    files.limit_writes(std::nullopt);
    EXPECT_EQ(*load_day_plan(files, date), page_of("old plan"));
    EXPECT_FALSE(root.exists("dat\\20260115.dy$"));
}

}  // namespace
}  // namespace gtd::formats
