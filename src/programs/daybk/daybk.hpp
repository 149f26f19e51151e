#pragma once
// _daybk: the month calendar with today blinking, paged month by month, and a short plan for
// any day of the month shown (dat\YYYYMMDD.day).
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::tools {

// As shipped: dat\_daybk.exe.
inline constexpr std::string_view kDaybkName = common::program_file::calendar.name();

// The program entry; the exit code.
int daybk_main(Host& host);

}  // namespace gtd::tools
