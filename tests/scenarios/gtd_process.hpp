#pragma once
// Runs the built gtd binary as the operator would: a separate process with its own arguments
// and environment, its output collected, killed when it overruns its time.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace gtd::test {

struct ProcessResult {
    int status = -1;  // exit status; -1 when it did not start, was killed or overran
    std::string out, err;
};

// argv[0] is searched in PATH when it has no slash. Environment changes: NAME=value sets, a
// bare NAME removes.
ProcessResult run_process(const std::vector<std::string>& argv,
                          const std::vector<std::string>& environment = {},
                          std::chrono::seconds limit = std::chrono::seconds(30));

// argv[0] is the gtd binary.
ProcessResult run_gtd(const std::vector<std::string>& args,
                      const std::vector<std::string>& environment = {});

}  // namespace gtd::test
