#pragma once
// Payment orders made from a declaration: one for each line of box B with an amount, the
// recipient and its bank split out of the line's texts, the payer from boxes 2 or 8 and 9,
// printed, saved, and referred to from the line's place in box C.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "formats/declaration_record.hpp"
#include "formats/payment_order_record.hpp"
#include "hostapi/host.hpp"

namespace gtd::output {

// A box B text split at its first `mark`: the text before the two characters ahead of the
// mark, and `count` characters from the third one after it. Both blank when the mark is
// missing (or too near the start for a text before it).
struct SplitText {
    std::vector<std::uint8_t> before, after;
};
SplitText split_at(ByteSpan text, std::uint8_t mark, std::size_t count);

// The order for box B line k (1-4) of the declaration, numbered `number`, made on `today`.
OrderRecord order_for_line(const formats::HeaderRecord& header, int k, std::uint16_t number,
                           const dos::Date& today);

// With no amount in box B says so and asks nothing; else asks for the copies once (none:
// nothing happens) and makes, prints and saves the orders of the declaration in memory,
// writing the reference of each order saved into box C. A copy the spooler refuses ends it
// there, that order unsaved. The number of orders saved.
int generate_orders(Host& host, formats::HeaderRecord& header);

}  // namespace gtd::output
