#pragma once
// _rinfo: the notes viewer. Shows the explanatory note the notes file holds for the
// nomenclature record in the exchange buffer, or says that there is none.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::tariff {

// As shipped: dat\_rinfo.exe.
inline constexpr std::string_view kRinfoName = common::program_file::notes_viewer.name();

// The program entry; the exchange buffer holds a nomenclature record (its first 12 bytes).
int rinfo_main(Host& host);

}  // namespace gtd::tariff
