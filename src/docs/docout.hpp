#pragma once
// docout: exports the declarations the operator marks in the declaration list to a diskette
// for another computer and for other software: the transfer file dorva.ccd with the
// declaration files as stored, and the dBASE III tables dekl.dbf (one row per declaration)
// and good.dbf (one row per goods item). The three files are written under work names and
// take their own names together at the end, so a failed export leaves the diskette's previous
// export as it was.
#include <string_view>

#include "hostapi/host.hpp"

namespace gtd::docs {

inline constexpr std::string_view kDocoutName = "docout";

int docout_main(Host& host);

}  // namespace gtd::docs
