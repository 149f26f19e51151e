#pragma once
// Outside programs the suite starts but does not contain run as real processes: without a
// shell, with the root as working directory, while the terminal is suspended.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gtd::shell {

// Runs argv[0] (searched in PATH when it has no slash) with the arguments; the exit code,
// or -1 when it could not be started. The operator's Ctrl-C and Ctrl-\ reach the program
// only, not the host waiting for it.
int run_process(const std::filesystem::path& working_dir, const std::vector<std::string>& argv);

// The pieces run_process is made of, for a process that is fed through a pipe.
struct ProcessStreams {
    int input = -1;      // descriptor that becomes its standard input; -1: the host's own
    bool quiet = false;  // standard output and error to /dev/null
};
// Starts argv without a shell (working_dir empty: the host's own); the process id, or -1
// when it could not be started. Descriptors of the host other than the streams stay closed.
int start_process(const std::filesystem::path& working_dir, const std::vector<std::string>& argv,
                  ProcessStreams streams = {});
// Waits for a started process: its exit code, 128 + the signal that ended it, or -1.
int wait_process(int pid);

}  // namespace gtd::shell
