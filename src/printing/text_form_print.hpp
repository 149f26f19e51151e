#pragma once
// A declaration printed as filled-in text forms: the main sheet with the declaration's boxes
// and goods item 1, an additional sheet for every further three goods items.
#include "formats/form_file.hpp"
#include "hostapi/host.hpp"
#include "printing/declaration_print.hpp"

namespace gtd::output {

// The lists of an additional sheet's field map.
namespace additional_list {
inline constexpr std::size_t common = 0, first_slot = 1, totals = 4, cross_outs = 5, currency = 6;
}
// The lists of a main sheet's field map.
namespace main_list {
inline constexpr std::size_t line_spacing = 0, fields = 1;
}

// not_printed when a form of the root is missing or damaged (nothing has been printed then);
// refused when the spooler refused a sheet (the sheets after it are not printed).
Printed print_text_forms(Host& host, const PrinterSetup& setup, const SheetSelection& selection,
                         const DeclarationSheets& declaration);

}  // namespace gtd::output
