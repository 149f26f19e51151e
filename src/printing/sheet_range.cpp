/*
 * Reads the list in one pass, holding one pending entry in from and to; a comma or the end of the
 * list commits it to the selection.
 */
#include "printing/sheet_range.hpp"
#include "platform/text/digits.hpp"

#include <optional>

namespace gtd::output {

namespace {

void select_number(unsigned n, RangeOf kind, SheetSelection& selection) {
    selection.select(kind == RangeOf::goods_items ? sheet_of_goods_item(n) : n);
}

// A "from" of 0 selects nothing; a range selects only when its upper end is above "from".
void commit(std::uint8_t from, std::optional<std::uint8_t> to, RangeOf kind,
            SheetSelection& selection) {
    if (from == 0) return;
    if (!to) {
        select_number(from, kind, selection);
        return;
    }
    if (*to <= from) return;
    // The counter is wider than a byte, so a range ending at 255 still stops. For goods items 2-5,
    // items 2 to 4 select sheet 2 and item 5 sheet 3.
    for (unsigned n = from; n <= *to; ++n) select_number(n, kind, selection);
}

}  // namespace

void select_range(ByteSpan input, RangeOf kind, SheetSelection& selection) {
    std::uint8_t from = 0;
    std::optional<std::uint8_t> to;
    const std::size_t length = std::min(input.size(), kRangeInputWidth);
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t c = input[i];
        if (text::is_digit(c)) {
            std::uint8_t& number = to ? *to : from;
            // The cast keeps the number in a byte: "257" grows as 2, 25, 257 and ends as 1.
            number = static_cast<std::uint8_t>(number * 10 + (c - '0'));
        } else if (c == '-') {
            // A further "-" restarts the upper end, so "3-5-7" means 3 to 7.
            to = 0;
        } else if (c == ',') {
            commit(from, to, kind, selection);
            from = 0, to.reset();
        } else if (c == ' ' || c == 0) {
            break;
        } else {
            // Entries already committed are dropped too.
            selection.clear();
            return;
        }
    }
    commit(from, to, kind, selection);
}

}  // namespace gtd::output
