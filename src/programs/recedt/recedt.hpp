#pragma once
// _recedt, the dictionary record editor: one dictionary file (its path handed over in the
// exchange buffer) as a table of records to add, change, delete, find and print.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::tools {

inline constexpr std::string_view kRecedtName = common::program_file::record_editor.name();

// The program entry; the exit code.
int recedt_main(Host& host);

}  // namespace gtd::tools
