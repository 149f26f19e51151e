#pragma once
// paytyp: the payment table dat\graf.dat in one window, for each declaration type whether
// customs duty, excise and VAT are charged; the operator sets the values and saves them.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::tools {

// As shipped: dat\paytyp.exe.
inline constexpr std::string_view kPaytypName = common::program_file::payment_table.name();

// The program entry; the exit code.
int paytyp_main(Host& host);

}  // namespace gtd::tools
