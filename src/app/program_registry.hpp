#pragma once
// Every program of the suite that this build contains, with its jobs for the main menu.
#include <span>
#include <string_view>

#include "shell/program_table.hpp"

namespace gtd {

shell::ProgramTable suite_programs();
// Their names, as the installation builder writes a program file for each.
std::span<const std::string_view> suite_program_names();

}  // namespace gtd
