#pragma once
// archiv: moves the declarations the operator marks in the declaration list from doc into the
// archive arc (start mode 0) or back (start mode 1). The files are moved unchanged, one after
// another under a progress window; a declaration whose copy fails keeps its source file and the
// operator is told, and the next one is moved all the same.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::docs {

inline constexpr std::string_view kArchivName = common::program_file::archive_transfer.name();

int archiv_main(Host& host);

}  // namespace gtd::docs
