#pragma once
// The invoice editor: the invoice's form on the whole screen; leaving the price, the quantity
// or the sum recalculates sum, VAT and total. F10 saves and leaves (Esc asks first), F5
// prints, F6 the print parameters, F7 cancels and F8 shows the background printing, F3
// calendar, F4 calculator, F9 DOS, F1 help.
#include <cstdint>

#include "formats/invoice_image.hpp"
#include "hostapi/host.hpp"

namespace gtd::output {

// true when the invoice was saved as doc\NNNNN.imn under `number`.
bool edit_invoice(Host& host, InvoiceImage& invoice, std::uint16_t number);

}  // namespace gtd::output
