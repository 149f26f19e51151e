#pragma once
// Printing a payment order: the readiness question, the amount in words written into the
// order, and each copy handed to the spooler on the printer's template.
#include <cstdint>

#include "programs/declar/payment_order_record.hpp"

namespace gtd::output {

// Prints `copies` copies (none for 0) once the printer is ready or the operator goes on
// without it; the amount in words is then written into the order. true when the copies went
// to the spooler, tagged with `document` (a declaration number), or with the order's own
// number for 0.
bool print_order(Host& host, OrderRecord& order, std::uint8_t copies, std::uint16_t document = 0);

}  // namespace gtd::output
