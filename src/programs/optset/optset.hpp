#pragma once
// _optset, the settings-file editor: the entries of one settings file (cnf\dekl.cnf,
// cnf\prnpar.cnf, ...) as rows of name and value in a window, the values edited in place or
// filled from a chosen dictionary record, the window printed, and the file saved with only
// the edited values changed. The file's path comes in the first 100 bytes of the exchange
// buffer.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::tools {

// As shipped: dat\_optset.exe.
inline constexpr std::string_view kOptsetName = common::program_file::settings_editor.name();

int optset_main(Host& host);

}  // namespace gtd::tools
