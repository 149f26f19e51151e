#pragma once
// Printing an invoice: on a dot-matrix printer the image itself, with the line spacing of
// the printer's pins; on a laser printer the download form dat\down1002.dat and a template of
// cursor positions carrying the fields.
#include <string_view>

#include "formats/invoice_form.hpp"
#include "formats/invoice_image.hpp"
#include "printing/printer_output.hpp"

namespace gtd::output {

// Nothing when the printer is not ready (no question is asked). Otherwise the spacing bytes
// and the amount in words are written into the image and it is printed once; a job the
// spooler refuses is said.
Printed print_invoice(Host& host, InvoiceImage& invoice);

}  // namespace gtd::output
