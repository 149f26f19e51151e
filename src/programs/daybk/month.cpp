/*
 * Turns a month into a character grid and maps between days and screen cells. The MonthLayout
 * constructor fills the text lines and, beside them, the days_ table, which cell_of and day_at use
 * instead of reading the text back. draw_month writes the lines to the screen. TodayBlink then
 * flips the attributes of the cell that cell_of gave, so the month must be drawn first.
 */
#include "programs/daybk/month.hpp"

#include <algorithm>

#include "formats/calendar_days.hpp"
#include "programs/daybk/texts.hpp"

namespace gtd::tools::daybk {

namespace {

constexpr std::uint16_t kColourGroup = 4;
constexpr std::uint16_t kWorkdayColour = 0, kWeekendColour = 1;
constexpr int kFirstWeekendLine = 6;  // Saturday
constexpr int kYearDigits = 4;
// The heading starts at (33 - (name length + 5)) / 2.
constexpr int kHeadingCentre = 33;
constexpr std::uint8_t kBlank = ' ';

// Index in a line of a week's tens digit: week 0 gives 37 - 24 = 13 and week 5 gives 28, so the
// last units digit sits at 29 in a line of 31.
constexpr int line_position(int week) {
    return kFirstWeekColumn - kGridColumn + week * kWeekSpacing;
}

// Sunday (0 from the calendar) counts as the seventh day of the week.
int weekday_from_monday(int year, int month, int day) {
    const int w = formats::weekday(year, month, day);
    return w == 0 ? kWeekdays : w;
}

// 0x1F becomes 0xF1: text and background colours change places, and a second swap restores the
// first value.
std::uint8_t swapped_nibbles(std::uint8_t attr) {
    return static_cast<std::uint8_t>(attr << 4 | attr >> 4);
}

}  // namespace

std::optional<Month> Month::next() const {
    if (month < 12) return Month{year, month + 1};
    // Only December gets here, so the last year still pages through all its months.
    if (year >= formats::kLastCalendarYear) return std::nullopt;
    return Month{year + 1, 1};
}

std::optional<Month> Month::previous() const {
    if (month > 1) return Month{year, month - 1};
    if (year <= formats::kFirstCalendarYear) return std::nullopt;
    return Month{year - 1, 12};
}

MonthLayout::MonthLayout(Month m) {
    // lines_ has no initial value, so the blanks must come first; the steps below write only the
    // cells they need.
    for (auto& line : lines_) line.fill(kBlank);

    const auto& name = kMonthNames[static_cast<std::size_t>(m.month - 1)];
    const auto name_end = std::find(name.begin(), name.end(), kBlank);
    const int name_length = static_cast<int>(name_end - name.begin());
    // A six-letter name takes 6 + 1 + 4 = 11 characters and starts at (33 - 11) / 2 = 11.
    auto at = lines_[0].begin() + (kHeadingCentre - (name_length + 1 + kYearDigits)) / 2;
    at = std::copy(name.begin(), name_end, at);
    *at++ = '-';
    for (int digit = kYearDigits - 1, year = m.year; digit >= 0; --digit, year /= 10)
        at[digit] = static_cast<std::uint8_t>('0' + year % 10);

    for (int weekday = 0; weekday < kWeekdays; ++weekday) {
        const auto text = kWeekdayNames[static_cast<std::size_t>(weekday)];
        std::copy(text.begin(), text.end(), lines_[static_cast<std::size_t>(weekday + 1)].begin());
    }

    const int last = formats::days_in_month(m.year, m.month);
    // The column moves on after each Sunday. A 31-day month that starts on a Sunday has 1 alone in
    // week 0 and 30 and 31 in week 5, which is why six columns are needed.
    for (int day = 1, week = 0; day <= last; ++day) {
        const int weekday = weekday_from_monday(m.year, m.month, day);
        auto& line = lines_[static_cast<std::size_t>(weekday)];
        const auto position = static_cast<std::size_t>(line_position(week));
        line[position] = day < 10 ? kBlank : static_cast<std::uint8_t>('0' + day / 10);
        line[position + 1] = static_cast<std::uint8_t>('0' + day % 10);
        days_[static_cast<std::size_t>(weekday - 1)][static_cast<std::size_t>(week)] =
            static_cast<std::uint8_t>(day);
        if (weekday == kWeekdays) ++week;
    }
}

std::optional<ScreenCell> MonthLayout::cell_of(int day) const {
    // Unused cells of days_ hold 0, so a search for day 0 would find one.
    if (day < 1) return std::nullopt;
    for (int weekday = 0; weekday < kWeekdays; ++weekday)
        for (int week = 0; week < kMostWeeks; ++week)
            if (days_[static_cast<std::size_t>(weekday)][static_cast<std::size_t>(week)] == day)
                return ScreenCell{kFirstWeekColumn + week * kWeekSpacing, kDayAreaTop + weekday};
    return std::nullopt;
}

int MonthLayout::day_at(int column, int row) const {
    if (column < kDayAreaLeft || column > kDayAreaRight || row < kDayAreaTop ||
        row > kDayAreaBottom)
        return 0;
    // Column 41 gives 4 / 3 = week 1 and digit 1, the units cell. The area starts at 38, not 37,
    // because week 0 holds only days 1 to 7, whose tens cell is blank.
    const int week = (column - kFirstWeekColumn) / kWeekSpacing;
    const int digit = (column - kFirstWeekColumn) % kWeekSpacing;
    const int day =
        days_[static_cast<std::size_t>(row - kDayAreaTop)][static_cast<std::size_t>(week)];
    // The gap between weeks and the blank before a one-digit day hit nothing.
    if (digit >= kDayWidth || (digit == 0 && day < 10)) return 0;
    return day;
}

void draw_month(Host& host, const MonthLayout& layout) {
    const std::uint8_t workday = host.colour(kColourGroup, kWorkdayColour);
    const std::uint8_t weekend = host.colour(kColourGroup, kWeekendColour);
    for (int line = 0; line < kGridLines; ++line)
        host.video().put(kGridColumn, kGridRow + line,
                         layout.lines()[static_cast<std::size_t>(line)],
                         line >= kFirstWeekendLine ? weekend : workday);
}

// half_ starts at the current half second, so the first swap waits for the next change.
TodayBlink::TodayBlink(Host& host, ScreenCell cell) : host_(host), cell_(cell), half_(half_now()) {}

int TodayBlink::half_now() const {
    return host_.dos().clock().time().hundredths / 50;
}

void TodayBlink::follow() {
    const int half = half_now();
    if (half == half_) return;
    half_ = half;
    for (int column = cell_.column; column < cell_.column + kDayWidth; ++column) {
        auto& attr = host_.video().at(column, cell_.row).attr;
        attr = swapped_nibbles(attr);
    }
}

}  // namespace gtd::tools::daybk
