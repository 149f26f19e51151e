#pragma once
// The invoice as a laser printer prints it: the download form dat\down1002.dat drawn from the
// invoice image's lines, and the places its fields go to.
#include <string_view>

#include "formats/invoice_image.hpp"
#include "formats/print_drawing.hpp"

namespace gtd::output {

inline constexpr std::string_view kInvoiceLaserFormPath = "dat\\down1002.dat";

// The invoice form for the laser printer: the image's lines as captions, and 20 places (the
// fields, the date as one, the VAT, the total and the first 50 characters of the words).
const Drawing& invoice_drawing();

}  // namespace gtd::output
