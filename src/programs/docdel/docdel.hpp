#pragma once
// docdel: deletes declarations no longer needed from doc. The operator marks them in the
// declaration list and confirms once; their declaration files are then removed, each on its own
// (a file that cannot be deleted is passed over). Other files of the same number stay.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::docs {

inline constexpr std::string_view kDocdelName = common::program_file::declaration_deletion.name();

int docdel_main(Host& host);

}  // namespace gtd::docs
