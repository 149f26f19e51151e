#pragma once
// Outside programs the suite starts but does not contain run as real processes: without a
// shell, with the root as working directory, while the terminal is suspended.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gtd::shell {

// Runs argv[0] (searched in PATH when it has no slash) with the arguments; the exit code,
// or -1 when it could not be started.
int run_process(const std::filesystem::path& working_dir, const std::vector<std::string>& argv);

}  // namespace gtd::shell
