#pragma once
// The rate editor's report: the main rates of every code of a range, a line a code, gathered
// into pages of a little over 4800 bytes, each with its header, and printed page by page
// through the spooler.
#include <cstdint>
#include <span>
#include <vector>

#include "formats/rate_base.hpp"
#include "hostapi/host.hpp"

namespace gtd::tariff {

inline constexpr std::size_t kReportBufferBytes = 10000;
inline constexpr std::size_t kReportPageBytes = 4800;

// The 79 bytes of a code's line (CR LF included) from the current record.
std::vector<std::uint8_t> report_line(formats::RateBase& base);
// The page header for the printer: Cyrillic with its line spacing command, or Latin.
std::vector<std::uint8_t> report_header(std::uint8_t printer_bits);

// F2 of the list: a printer that is not ready ends it silently; a buffer that cannot be
// obtained, a start code not found or a refused print job is said; otherwise the codes chosen
// on the print screen are printed.
void print_report(Host& host, formats::RateBase& base, std::uint8_t window_colour,
                  std::uint8_t field_colour);

}  // namespace gtd::tariff
