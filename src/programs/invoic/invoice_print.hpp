#pragma once
// Printing an invoice: on a dot-matrix printer the image itself, with the line spacing of
// the printer's pins; on a laser printer the download form dat\down1002.dat and a template of
// cursor positions carrying the fields.
#include <string_view>

#include "printing/print_drawing.hpp"
#include "printing/printer_output.hpp"
#include "programs/invoic/invoice_image.hpp"

namespace gtd::output {

inline constexpr std::string_view kInvoiceLaserFormPath = "dat\\down1002.dat";

// The invoice form for the laser printer: the image's lines as captions, and 20 places (the
// fields, the date as one, the VAT, the total and the first 50 characters of the words).
const Drawing& invoice_drawing();

// Nothing when the printer is not ready (no question is asked). Otherwise the spacing bytes
// and the amount in words are written into the image and it is printed once; a job the
// spooler refuses is said.
Printed print_invoice(Host& host, InvoiceImage& invoice);

}  // namespace gtd::output
