#pragma once
// The invoice's sum, VAT and total, computed from its quantity, price and VAT rate.
#include "formats/invoice_image.hpp"

namespace gtd::output {

// sum = quantity x price when both are given (else the sum typed stays), total = sum,
// VAT = sum x rate / (100 + rate) with the rate the form shows, truncated to kopecks.
void recalculate_invoice(InvoiceImage& invoice);

}  // namespace gtd::output
