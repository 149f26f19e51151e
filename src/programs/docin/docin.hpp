#pragma once
// docin: imports the declarations of a transfer file dorva.ccd from a diskette. Each becomes a
// new declaration of this computer under the next free number, written into its file name and
// its number field (the header's CRC-32 brought up to date); nothing else in it changes. An
// existing declaration file is never replaced, and a damaged transfer file imports what lies
// before the damage and says so.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::docs {

inline constexpr std::string_view kDocinName = common::program_file::declaration_import.name();

int docin_main(Host& host);

}  // namespace gtd::docs
