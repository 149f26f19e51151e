#pragma once
// Before every declaration print: the printer asked until it is ready or the operator gives
// up, then the print parameters and the printer block read into the printer setup.
#include <cstdint>
#include <string_view>

#include "hostapi/host.hpp"
#include "printing/print_setup.hpp"

namespace gtd::output {

inline constexpr std::string_view kPrintParametersPath = "cnf\\prnpar.cnf";
// What the operator is told when the print parameters cannot be read.
inline constexpr auto kNoPrintParameters = " Нет файла параметров печати cnf\\prnpar.cnf "_cp;

enum class Readiness : std::uint8_t {
    ready,
    declined,       // the printer is not ready and the operator said not to go on
    no_parameters,  // cnf\prnpar.cnf cannot be read
};

// The print parameters from the plain bytes of cnf\prnpar.cnf; entries that are missing keep
// their defaults (no offset, corrections off, net weight off).
PrintParameters parse_print_parameters(Host& host, ByteSpan plain);

Readiness ready_for_printing(Host& host, PrinterSetup& setup);

// "Параметры печати": the settings-file editor on cnf\prnpar.cnf, then the printer block
// cleared, so the printer is derived anew at the next print.
void edit_print_parameters(Host& host);

}  // namespace gtd::output
