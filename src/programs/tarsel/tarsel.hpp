#pragma once
// _tarsel: code selection. The operator finds the goods code of a goods item in the
// nomenclature tree (or the goods archive), takes its rates with the duty and excise
// variant, and edits the description built from the tree; the result goes back to the
// declaration editor in the selection block and the description buffer.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::tariff {

inline constexpr std::string_view kTarselName = common::program_file::code_selection.name();

// The program entry; the exchange buffer holds the 260-byte selection block.
int tarsel_main(Host& host);

}  // namespace gtd::tariff
