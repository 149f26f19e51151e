#pragma once
// Printing one declaration, every selected sheet, on the printer the setup describes: text
// forms, or graphic pages on a dot-matrix printer in graphic mode.
#include <cstdint>
#include <span>

#include "formats/declaration_record.hpp"
#include "hostapi/host.hpp"
#include "printing/print_setup.hpp"
#include "printing/printer_output.hpp"

namespace gtd::output {

struct DeclarationSheets {
    const formats::HeaderRecord& header;
    std::span<const formats::GoodsItemRecord> items;  // at least goods item 1
};

// While a list of declarations prints, no progress window opens.
struct PrintOptions {
    bool list_printing = false;
};

// The declaration number of the spooler's jobs: the value of its 5-digit number text.
std::uint16_t declaration_number(const formats::HeaderRecord& header);

// false when a form file of the root is missing or damaged or the spooler or the disk refused a
// sheet (the operator has been told which).
bool print_declaration(Host& host, const PrinterSetup& setup, const SheetSelection& selection,
                       const DeclarationSheets& declaration, PrintOptions options = {});

}  // namespace gtd::output
