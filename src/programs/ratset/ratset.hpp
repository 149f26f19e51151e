#pragma once
// _ratset: the rate editor. Lists every rate record with its main rates and units, edits the
// charges or the regimes of one code on the rate card's screens, fills chosen rates or regimes
// into every code of a range, and prints the main rates of a range.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::tariff {

inline constexpr std::string_view kRatsetName = common::program_file::rate_editor.name();

int ratset_main(Host& host);

}  // namespace gtd::tariff
