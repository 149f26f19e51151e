#pragma once
// The file chooser of the import: the normal files matching a pattern (a:\*.ccd), sorted by
// name, one row each with size, date and time, in a window of at most ten rows that scrolls
// when there are more.
#include <optional>
#include <string>
#include <string_view>

#include "hostapi/host.hpp"

namespace gtd::docs {

// The chosen file's name as DOS reports it (8.3, upper case); nullopt when cancelled or when
// no file matches (the operator has been told).
std::optional<std::string> choose_file(Host& host, std::string_view pattern);

}  // namespace gtd::docs
