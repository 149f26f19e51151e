#pragma once
// The calendar's month: the 8 lines of 31 characters written into the screen from row 9,
// column 24 (heading, then one line per weekday with the day numbers in week columns), and
// today's cell blinking while the month holds today.
#include <array>
#include <cstdint>
#include <optional>

#include "hostapi/host.hpp"

namespace gtd::tools::daybk {

struct Month {
    int year = 0, month = 0;
    // nullopt beyond the years a 4-digit heading shows
    std::optional<Month> next() const;
    std::optional<Month> previous() const;
    friend constexpr bool operator==(Month, Month) = default;
};

inline constexpr int kGridLines = 8, kGridWidth = 31;
inline constexpr int kGridColumn = 24, kGridRow = 9;
inline constexpr int kWeekdays = 7, kMostWeeks = 6;
// Day numbers: two cells (tens, units) per week column, the first week at column 37.
inline constexpr int kFirstWeekColumn = 37, kWeekSpacing = 3, kDayWidth = 2;
// Where a click opens a day's plan.
inline constexpr int kDayAreaLeft = 38, kDayAreaRight = 53;
inline constexpr int kDayAreaTop = kGridRow + 1, kDayAreaBottom = kGridRow + kWeekdays;
static_assert(kFirstWeekColumn + (kMostWeeks - 1) * kWeekSpacing + kDayWidth - 1 == kDayAreaRight);
static_assert(kFirstWeekColumn + (kMostWeeks - 1) * kWeekSpacing + kDayWidth <=
              kGridColumn + kGridWidth);

struct ScreenCell {
    int column = 0, row = 0;
};

class MonthLayout {
  public:
    explicit MonthLayout(Month m);
    using Line = std::array<std::uint8_t, kGridWidth>;
    const std::array<Line, kGridLines>& lines() const { return lines_; }
    // The first (tens) cell of a day of the month.
    std::optional<ScreenCell> cell_of(int day) const;
    // The day whose number a click at the screen cell hits; 0 for a blank cell.
    int day_at(int column, int row) const;

  private:
    std::array<Line, kGridLines> lines_;
    std::array<std::array<std::uint8_t, kMostWeeks>, kWeekdays> days_{};  // [weekday][week]
};

// The month's lines with their colours (group 4, index 1 for Saturday and Sunday).
void draw_month(Host& host, const MonthLayout& layout);

// Today's two cells, swapped between their attribute and its nibble-swapped form whenever
// the half of the second changes.
class TodayBlink {
  public:
    TodayBlink(Host& host, ScreenCell cell);
    // Looks at the clock and swaps when its half-second moved on.
    void follow();

  private:
    int half_now() const;
    Host& host_;
    ScreenCell cell_;
    int half_;
};

}  // namespace gtd::tools::daybk
