#pragma once
// Printing a payment order: the readiness question, the amount in words written into the
// order, and each copy handed to the spooler on the printer's template.
#include <cstdint>

#include "formats/payment_order_record.hpp"
#include "printing/printer_output.hpp"

namespace gtd::output {

// Prints `copies` copies (none for 0) once the printer is ready; the amount in words is then
// written into the order. The copies go to the spooler tagged with `document` (a declaration
// number), or with the order's own number for 0; a refused copy is said and ends the print.
Printed print_order(Host& host, OrderRecord& order, std::uint8_t copies,
                    std::uint16_t document = 0);

}  // namespace gtd::output
