#pragma once
// Values of a record's decimal text and dates as dBASE III "N" and "D" columns hold them: the
// export tables and the electronic copy's tables convert through these, so other software
// reads the same number and the same date from both.
#include <cstdint>
#include <span>

namespace gtd::formats {

// "N" of the column's width with `decimals` places: the source's digits (after its leading
// blanks) right-aligned before the point, at most as many as the integer part holds, taken
// from the left; up to `decimals` digits after the source's "."; an empty source gives 0.
// Leading zeros become blanks only while nothing but zeros stands before them ("017" in five
// places stays "  017"). A minus sign before the digits stays directly before the first digit
// shown; a number with no room for it is all "*", as dBASE marks a value that does not fit.
void dbase_number_value(std::span<const std::uint8_t> source, std::span<std::uint8_t> out,
                        int decimals);

// "D" (YYYYMMDD) from a record's date dd/mm/yy: two-digit years 00-79 are 2000-2079, 80-99
// are 1980-1999. A date that begins with a blank stays blank. `out` holds 8 bytes.
void dbase_date_value(std::span<const std::uint8_t> source, std::span<std::uint8_t> out);

}  // namespace gtd::formats
