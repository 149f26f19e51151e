#pragma once
// _lawbk: the normative acts shipped with the system, a list of every act by its first five
// lines and a reader for the whole text of one, with printing. It never changes the act files.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::tools {

// As shipped: dat\_lawbk.exe.
inline constexpr std::string_view kLawbkName = common::program_file::law_texts.name();

// The program entry; the exit code.
int lawbk_main(Host& host);

}  // namespace gtd::tools
