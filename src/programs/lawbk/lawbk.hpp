#pragma once
// _lawbk: the normative acts shipped with the system, a list of every act by its first five
// lines and a reader for the whole text of one, with printing. It never changes the act files.
#include <string_view>

#include "hostapi/host.hpp"

namespace gtd::tools {

// As shipped: dat\_lawbk.exe.
inline constexpr std::string_view kLawbkName = "_lawbk";

// The program entry; the exit code.
int lawbk_main(Host& host);

}  // namespace gtd::tools
