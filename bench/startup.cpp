// Start-up of the gtd binary: a headless run on a prepared demo root with an empty key script,
// from spawning the process to its exit after the first main-menu screen. Targets: under
// 20 ms per run and under 10 MiB peak memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kTargetMilliseconds = 20;
constexpr double kTargetMebibytes = 10;

// Runs the binary with its output thrown away; its exit status, or -1 when it did not run.
int spawn_and_wait(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A demo root and an empty key script in a scratch folder, removed at the end.
struct PreparedRoot {
    PreparedRoot() {
        std::string pattern = (fs::temp_directory_path() / "gtd-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        scratch = pattern;
        root = scratch / "root";
        keys = scratch / "empty.keys";
        std::ofstream{keys};
        built = spawn_and_wait({GTD_BINARY, "--new-root", root.string()}) == 0;
    }
    ~PreparedRoot() { fs::remove_all(scratch); }
    fs::path scratch, root, keys;
    bool built = false;
};

void BM_StartupToMainMenu(benchmark::State& state) {
    static PreparedRoot prepared;
    if (!prepared.built) {
        state.SkipWithError("gtd --new-root failed");
        return;
    }
    const std::vector<std::string> args = {GTD_BINARY,   "--root", prepared.root.string(),
                                           "--headless", "--keys", prepared.keys.string()};
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (spawn_and_wait(args) < 0) {
            state.SkipWithError("gtd did not run");
            return;
        }
    }
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    double peak_mebibytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss: KiB
    state.counters["peak_MiB"] = peak_mebibytes;
    state.counters["run_ms"] =
        benchmark::Counter(elapsed.count(), benchmark::Counter::kAvgIterations);
    state.counters["target_ms"] = kTargetMilliseconds;
    state.counters["target_MiB"] = kTargetMebibytes;
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
