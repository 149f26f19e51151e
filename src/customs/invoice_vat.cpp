#include "customs/invoice_vat.hpp"

#include <array>

#include "customs/decimal_arithmetic.hpp"

namespace gtd::output {

void recalculate_invoice(InvoiceImage& invoice) {
    using formats::field_bytes;
    // A sum typed without quantity or price is kept rather than wiped by an empty product.
    if (!formats::field_is_blank(invoice, kInvoice.quantity) &&
        !formats::field_is_blank(invoice, kInvoice.price))
        common::decimal_calculate(common::kDecimalMultiply, field_bytes(invoice, kInvoice.quantity),
                                  field_bytes(invoice, kInvoice.price),
                                  field_bytes(invoice, kInvoice.sum));
    formats::put_field(invoice, kInvoice.total, field_bytes(invoice, kInvoice.sum));
    // The VAT inside the sum: sum x rate / (100 + rate), the quotient truncated.
    std::array<std::uint8_t, 18> share{}, divisor{};
    const std::array<std::uint8_t, 3> hundred = {'1', '0', '0'};
    common::decimal_calculate(common::kDecimalMultiply, field_bytes(invoice, kInvoice.sum),
                              field_bytes(invoice, kInvoice.vat_rate), share);
    common::decimal_calculate(common::kDecimalAdd, hundred, field_bytes(invoice, kInvoice.vat_rate),
                              divisor);
    common::decimal_calculate(common::kDecimalDivide, share, divisor,
                              field_bytes(invoice, kInvoice.vat));
}

}  // namespace gtd::output
