#pragma once
// _prefs: the eight yes/no settings the host keeps for the whole suite, one line each in a
// text window; the operator switches them and saves them back to the host.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::tools {

// As shipped: dat\_prefs.exe.
inline constexpr std::string_view kPrefsName = common::program_file::additional_settings.name();

// The program entry; the exit code.
int prefs_main(Host& host);

}  // namespace gtd::tools
