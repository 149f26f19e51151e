#pragma once
// A declaration printed as graphic pages of the Ukrainian form on a dot-matrix printer: each
// selected sheet drawn band by band into a page file of tmp, handed to the spooler, deleted.
#include "hostapi/host.hpp"
#include "printing/declaration_print.hpp"

namespace gtd::output {

inline constexpr std::string_view kCorrectionsPath = "dat\\grahint.dat";

// not_printed when a page description or a font of the root is missing or damaged; refused
// when a page could not be written to tmp or the spooler refused it (the pages after it are
// not drawn).
Printed print_graphic_forms(Host& host, const PrinterSetup& setup, const SheetSelection& selection,
                            const DeclarationSheets& declaration, bool list_printing);

}  // namespace gtd::output
