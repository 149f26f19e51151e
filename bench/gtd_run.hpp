#pragma once
// What the benchmarks share: running the gtd binary (or another program) as its own process,
// timing, the large installation, a demo root in a scratch folder, and the one way a figure is
// reported to bench/run (see bench/README.md).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "large_sizes.hpp"

extern char** environ;

namespace gtd::bench {

// Runs a program (searched in PATH without a slash) with its output thrown away; its exit status,
// or -1 when it did not run. `usage`, when given, receives what that one process used (ru_maxrss:
// its peak memory in KiB).
inline int spawn_and_wait(const std::vector<std::string>& args, rusage* usage = nullptr) {
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    rusage used{};
    if (wait4(pid, &status, 0, &used) != pid || !WIFEXITED(status)) return -1;
    if (usage) *usage = used;
    return WEXITSTATUS(status);
}

// How many times to repeat a measurement of `runs`: once in a smoke run (bench/run --smoke sets
// GTD_BENCH_ONCE), which checks that every benchmark works rather than how fast.
inline int repeats(int runs) {
    return std::getenv("GTD_BENCH_ONCE") ? 1 : runs;
}

// Median milliseconds of `runs` calls of `work` (medians keep a noisy machine's outliers out).
inline double median_ms(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0, n = repeats(runs); i < n; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A figure for the table: with a baseline the budget limits figure / baseline, without one the
// figure itself (no budget: the figure is only shown). The unit is what the table prints after
// the numbers.
inline void report(benchmark::State& state, double figure, std::optional<double> baseline,
                   std::optional<double> budget, const char* unit = "ms") {
    state.counters["figure"] = figure;
    if (baseline) state.counters["baseline"] = *baseline;
    if (budget) state.counters["budget"] = *budget;
    state.SetLabel(unit);
}

// A figure with an absolute budget shown beside a baseline that does not limit it (the process
// start beside a key's answer): the ratio is shown, the budget limits the figure itself.
inline void report_beside(benchmark::State& state, double figure, double baseline, double budget,
                          const char* unit = "ms") {
    report(state, figure, baseline, budget, unit);
    state.counters["absolute"] = 1;
}

// Names why a figure may exceed its budget for a cause kept on purpose (a flush to the disk
// before the answer): the table shows the reason in place of MISSED, and the run does not fail.
inline void name_excess(benchmark::State& state, const std::string& unit, const char* reason) {
    state.SetLabel(unit + "\t" + reason);
}

// The large installation bench/run hands over in $GTD_LARGE_ROOT; nullopt without one.
inline std::optional<std::filesystem::path> large_root() {
    const char* root = std::getenv("GTD_LARGE_ROOT");
    if (root == nullptr || *root == 0 || !std::filesystem::is_directory(root)) return std::nullopt;
    return std::filesystem::path(root);
}

// The sizes the large installation was generated with.
inline LargeSizes large_sizes() {
    const auto root = large_root();
    return root ? LargeSizes::of_root(*root) : LargeSizes{};
}

// A scratch folder with a demo root built by `gtd --new-root` in it; `built` tells whether the
// builder succeeded. The folder is removed at the end.
struct ScratchRoot {
    ScratchRoot() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gtd-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        scratch = pattern;
        root = scratch / "root";
        built = spawn_and_wait({GTD_BINARY, "--new-root", root.string()}) == 0;
    }
    ~ScratchRoot() { std::filesystem::remove_all(scratch); }
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;

    std::filesystem::path scratch, root;
    bool built = false;
};

}  // namespace gtd::bench
