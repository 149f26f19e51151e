#pragma once
// The Gregorian calendar as the suite's calendars show it: leap years, month lengths and
// weekdays, for years 1 to 9999.
namespace gtd::formats {

inline constexpr int kFirstCalendarYear = 1, kLastCalendarYear = 9999;

bool leap_year(int year);
// 0 for a month outside 1-12.
int days_in_month(int year, int month);
// 0 = Sunday ... 6 = Saturday, as DOS function 2Ah gives it.
int weekday(int year, int month, int day);

}  // namespace gtd::formats
