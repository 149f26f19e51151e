#pragma once
// _nomvw: the nomenclature browser. Walks, searches and jumps in the goods nomenclature
// outside a declaration, opens the rate card and the notes of a code, and gives the host's
// tools on its function keys. It chooses nothing and returns nothing.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::tariff {

// As shipped: dat\_nomvw.exe.
inline constexpr std::string_view kNomvwName = common::program_file::nomenclature_browser.name();

// The program entry; the exchange buffer holds the nomenclature file's path (100 bytes).
int nomvw_main(Host& host);

}  // namespace gtd::tariff
