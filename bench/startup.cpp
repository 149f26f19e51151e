// Start-up of the gtd binary: a headless run on a prepared demo root with an empty key script,
// from spawning the process to its exit after the first main-menu screen. Targets: under
// 20 ms per run and under 10 MiB peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gtd_run.hpp"

namespace {

namespace fs = std::filesystem;

constexpr double kTargetMilliseconds = 20;
constexpr double kTargetMebibytes = 10;

// A demo root and an empty key script in a scratch folder, removed at the end.
struct PreparedRoot : gtd::bench::ScratchRoot {
    PreparedRoot() : keys(scratch / "empty.keys") { std::ofstream{keys}; }
    fs::path keys;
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
        if (gtd::bench::spawn_and_wait(args) < 0) {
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
