#pragma once
// The host's small tools: calendar (host function 2Bh), calculator (2Ch), typewriter (2Dh)
// and DOS shell (2Eh). Each opens its own window over whatever the caller shows.
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "formats/calendar_days.hpp"
#include "hostapi/host.hpp"

namespace gtd::shell {

// --- calculator
inline constexpr std::size_t kCalculatorResultWidth = 18;  // bytes of the exchange buffer

// The value of an expression of decimal numbers ("." or "," before the decimals), + - * /
// and parentheses: its text of at most 18 characters, or the text of what went wrong.
struct Calculation {
    bool ok = false;
    std::vector<std::uint8_t> text;
};
Calculation calculate(ByteSpan expression);

// Enter computes the typed expression; Enter again on its result closes with the result in
// the first 18 bytes of the exchange buffer, left-aligned and blank-padded; Esc closes with
// them all blank, so that the caller takes nothing.
void run_calculator(Host& host);

// --- calendar
// Day numbers of a month by week (rows) and weekday (Monday first); 0 where no day falls.
using MonthGrid = std::array<std::array<std::uint8_t, 7>, 6>;
using formats::days_in_month;
MonthGrid month_grid(int year, int month);

// The month of the machine's date with today marked; PgUp / PgDn page, Esc closes.
void run_calendar(Host& host);

// --- typewriter
// Each line the operator types goes to the printer port with CR LF at Enter; Esc ends.
void run_typewriter(Host& host);

// --- DOS shell
// The operator's $SHELL (else /bin/sh) in the root; its exit code, -1 when none started.
// The caller suspends the screen around it.
int run_dos_shell(const std::filesystem::path& root);

}  // namespace gtd::shell
