// The calendar's month grid against two outside calendars: ncal's weekday-row layout, and the
// machine's own DOS date calls (set the date, read the weekday back, refused = month ended).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/calendar_days.hpp"
#include "platform/dos/clock.hpp"
#include "programs/daybk/month.hpp"

namespace gtd::tools::daybk {
namespace {

// Where the first week column starts within a grid line; ncal has it at character 3.
constexpr std::size_t kDaysInLine = kFirstWeekColumn - kGridColumn;
constexpr std::size_t kDaysInNcalLine = 3;

std::string days_part(const MonthLayout::Line& line) {
    std::string text(line.begin() + kDaysInLine, line.end());
    return text.erase(text.find_last_not_of(' ') + 1);
}

// ncal's seven weekday lines (Monday first), blanks at the end removed.
std::array<std::string, 7> ncal_lines(int year, int month) {
    const std::string command =
        "LC_ALL=C ncal -M -h " + std::to_string(month) + " " + std::to_string(year);
    std::FILE* pipe = popen(command.c_str(), "r");
    std::array<std::string, 7> lines;
    if (!pipe) return lines;
    char buffer[256];
    std::fgets(buffer, sizeof buffer, pipe);  // heading
    for (auto& line : lines) {
        if (!std::fgets(buffer, sizeof buffer, pipe)) break;
        line = buffer;
        line.erase(line.find_last_not_of(" \n") + 1);
        line.erase(0, std::min(kDaysInNcalLine, line.size()));
    }
    pclose(pipe);
    return lines;
}

TEST(MonthLayout, DayColumnsMatchNcal) {
    ASSERT_EQ(std::system("command -v ncal >/dev/null"), 0) << "needs ncal (Debian package ncal)";
    // Every month of a leap century year, a plain century year and a few others, since ncal's
    // layout of weekday rows and 3-cell week columns is the calendar's own.
    for (int year : {1800, 1900, 1999, 2000, 2024, 2026, 2100, 2400, 9999})
        for (int month = 1; month <= 12; ++month) {
            const MonthLayout layout(Month{year, month});
            const auto expected = ncal_lines(year, month);
            for (int weekday = 0; weekday < kWeekdays; ++weekday)
                EXPECT_EQ(days_part(layout.lines()[static_cast<std::size_t>(weekday + 1)]),
                          expected[static_cast<std::size_t>(weekday)])
                    << year << "-" << month << " weekday " << weekday;
        }
}

TEST(MonthLayout, MatchesTheDosDateWalkOverItsYears) {
    // The years DOS function 2Bh takes: each day set and read back gives its weekday.
    auto clock = dos::make_virtual_clock(dos::Date{2026, 1, 15}, dos::Time{});
    for (int year = 1980; year <= 2099; ++year)
        for (int month = 1; month <= 12; ++month) {
            const MonthLayout layout(Month{year, month});
            int day = 1, week = 0;
            for (; clock->set_date(dos::Date{static_cast<std::uint16_t>(year),
                                             static_cast<std::uint8_t>(month),
                                             static_cast<std::uint8_t>(day)});
                 ++day) {
                const int weekday = clock->date().weekday == 0 ? 7 : clock->date().weekday;
                const auto cell = layout.cell_of(day);
                ASSERT_TRUE(cell) << year << "-" << month << "-" << day;
                EXPECT_EQ(cell->row, kGridRow + weekday) << year << "-" << month << "-" << day;
                EXPECT_EQ(cell->column, kFirstWeekColumn + week * kWeekSpacing)
                    << year << "-" << month << "-" << day;
                if (weekday == 7) ++week;
            }
            EXPECT_EQ(day - 1, formats::days_in_month(year, month)) << year << "-" << month;
            EXPECT_FALSE(layout.cell_of(day)) << year << "-" << month;
        }
}

TEST(MonthLayout, HeadingIsNameDashYearCentred) {
    struct Case {
        Month month;
        const char* heading;  // the grid's line 0, blanks at the end removed
    };
    const Case cases[] = {
        {{1996, 2}, "          Февраль-1996"},   // (33 - 12) / 2 = 10
        {{2026, 5}, "            Май-2026"},     // (33 - 8) / 2 = 12
        {{2026, 9}, "          Сентябрь-2026"},  // (33 - 13) / 2 = 10
        {{987, 1}, "           Январь-0987"},    // the year always in 4 digits
    };
    for (const Case& c : cases) {
        const auto line = MonthLayout(c.month).lines()[0];
        std::string text;
        for (std::uint8_t b : line) text += static_cast<char>(b);
        text.erase(text.find_last_not_of(' ') + 1);
        EXPECT_EQ(text, cp866::encode_string(c.heading)) << c.month.year << "-" << c.month.month;
    }
}

TEST(MonthLayout, LeapFebruaryAndTheTurnOfTheYear) {
    EXPECT_TRUE(MonthLayout(Month{2000, 2}).cell_of(29));
    EXPECT_FALSE(MonthLayout(Month{1900, 2}).cell_of(29));
    EXPECT_TRUE(MonthLayout(Month{2024, 2}).cell_of(29));
    EXPECT_FALSE(MonthLayout(Month{2026, 2}).cell_of(29));

    EXPECT_EQ(Month({1999, 12}).next(), (Month{2000, 1}));
    EXPECT_EQ(Month({2000, 1}).previous(), (Month{1999, 12}));
    EXPECT_EQ(Month({2026, 6}).next(), (Month{2026, 7}));
    // A year of five digits has no heading: paging stops at the ends.
    EXPECT_FALSE(Month({9999, 12}).next());
    EXPECT_FALSE(Month({1, 1}).previous());
}

TEST(MonthLayout, ClickedCellGivesItsDay) {
    // January 2026: the 1st is a Thursday, so week 0 holds 1-4 and the 15th is in week 2.
    const MonthLayout layout(Month{2026, 1});
    struct Case {
        int column, row, day;
    };
    const Case cases[] = {
        {43, 13, 15},                // tens digit of 15 (Thursday, week 2)
        {44, 13, 15},                // its units digit: the cell before gives the tens
        {45, 13, 0},                 // the gap after it
        {38, 13, 1},                 // the 1st, week 0
        {40, 10, 0},                 // the blank before the one-digit 5th
        {41, 10, 5},  {49, 14, 30},  // Friday 30th, week 4
        {50, 14, 30}, {37, 13, 0},   // left of the day area
        {44, 9, 0},                  // the heading row
        {44, 17, 0},                 // below Sunday
        {53, 10, 0},                 // week 5 holds no Monday this month
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout.day_at(c.column, c.row), c.day) << c.column << "," << c.row;
    // March 2026 begins on a Sunday and takes all six week columns, up to column 53.
    const MonthLayout march(Month{2026, 3});
    EXPECT_EQ(march.day_at(53, 10), 30);
    EXPECT_EQ(march.day_at(52, 11), 31);
    EXPECT_EQ(march.day_at(38, 16), 1);
}

}  // namespace
}  // namespace gtd::tools::daybk
