#pragma once
// _notepd: the operator's notebook, one page of free text in dat\notepd.dat, edited in a
// window, saved on F9 and printed on F5.
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/program_files.hpp"

namespace gtd::tools {

// As shipped: dat\_notepd.exe.
inline constexpr std::string_view kNotepdName = common::program_file::notepad.name();

// The program entry; the exit code.
int notepd_main(Host& host);

}  // namespace gtd::tools
