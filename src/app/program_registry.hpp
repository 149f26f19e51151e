#pragma once
// Every program of the suite that this build contains, with its jobs for the main menu.
#include "shell/program_table.hpp"

namespace gtd {

shell::ProgramTable suite_programs();

}  // namespace gtd
