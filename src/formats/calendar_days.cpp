#include "formats/calendar_days.hpp"

#include <array>

namespace gtd::formats {

namespace {

// Days since 1 March of year 0: the leap day falls at the end of each counted year.
long days_from_epoch(int year, int month, int day) {
    if (month <= 2) --year;
    const long era = year / 400;
    const long year_of_era = year - era * 400;
    const long day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    return era * 146097 + year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
}

}  // namespace

bool leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && leap_year(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

int weekday(int year, int month, int day) {
    // 1 March of year 0 was a Wednesday.
    return static_cast<int>((days_from_epoch(year, month, day) + 3) % 7);
}

}  // namespace gtd::formats
