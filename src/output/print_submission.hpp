#pragma once
// How payment orders and invoices reach the printer: the readiness question, the kind of
// printer from the host's printer block, and the submissions to the host's spooler. Every
// printed byte of this folder leaves through submit_bytes or submit_file.
#include <cstdint>
#include <string_view>

#include "hostapi/host.hpp"

namespace gtd::output {

// The printer block's low byte as these printouts read it.
struct PrinterKind {
    bool pins24 = false;  // bit 1: 24-pin dot matrix, else 9-pin
    bool laser = false;   // bit 2: PCL laser printer
};
PrinterKind printer_kind(Host& host);

// Asks " Принтер не готов; продолжать? " for as long as the printer is not ready and the
// operator answers yes: 0 when printing may go on, kNotFound when the operator declined.
std::uint16_t printer_readiness(Host& host);

// Host function 3Ah: the bytes as one job for the document number.
void submit_bytes(Host& host, ByteSpan bytes, std::uint16_t document);
// Host function 38h: the file (a DOS path in the root) as one job for the document number.
void submit_file(Host& host, std::string_view dos_path, std::uint16_t document);

}  // namespace gtd::output
