#pragma once
// The operator's list of sheet or goods item numbers ("1,3-5,8") as a sheet selection.
#include <cstdint>

#include "hostapi/host.hpp"
#include "printing/print_setup.hpp"

namespace gtd::output {

// The width of the range input field.
inline constexpr std::size_t kRangeInputWidth = 16;

enum class RangeOf : std::uint8_t { sheets, goods_items };

// Scans up to 16 characters: digits build the numbers (modulo 256), "-" begins the upper end
// of a range, "," ends an entry, a blank or the end of the text ends the list. Any other
// character empties the selection: nothing is printed. For goods items each number selects
// the sheet that carries that item.
void select_range(ByteSpan input, RangeOf kind, SheetSelection& selection);

}  // namespace gtd::output
