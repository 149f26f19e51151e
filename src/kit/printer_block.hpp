#pragma once
// The host's printer block as a program reads it (exchange function 9).
#include <cstdint>

#include "formats/printer_block.hpp"
#include "hostapi/host.hpp"

namespace gtd::common {

// The block as the host holds it now; all bits clear when the host gives no block.
PrinterBlock read_printer_block(Host& host);

}  // namespace gtd::common
