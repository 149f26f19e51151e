// Start-up of the gtd binary: a headless run on a demo root with an empty key script, from
// spawning the process to its exit after the first main-menu screen, and its peak memory.
// Budgets: 20 ms and 10 MiB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

#include "gtd_run.hpp"

namespace {

constexpr double kBudgetMilliseconds = 20;
constexpr double kBudgetMebibytes = 10;
constexpr int kRuns = 21;

struct PreparedRoot : gtd::bench::ScratchRoot {
    PreparedRoot() : keys(scratch / "empty.keys") { std::ofstream{keys}; }
    std::vector<std::string> args() const {
        return {GTD_BINARY, "--root", root.string(), "--headless", "--keys", keys.string()};
    }
    std::filesystem::path keys;
};

PreparedRoot& prepared() {
    static PreparedRoot root;
    return root;
}

void BM_StartToMainMenu(benchmark::State& state) {
    if (!prepared().built) return state.SkipWithError("gtd --new-root failed");
    double ms = 0;
    for (auto _ : state)
        ms = gtd::bench::median_ms(kRuns, [] { gtd::bench::spawn_and_wait(prepared().args()); });
    gtd::bench::report(state, ms, std::nullopt, kBudgetMilliseconds);
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_StartPeakMemory(benchmark::State& state) {
    if (!prepared().built) return state.SkipWithError("gtd --new-root failed");
    rusage usage{};
    for (auto _ : state) gtd::bench::spawn_and_wait(prepared().args(), &usage);
    gtd::bench::report(state, static_cast<double>(usage.ru_maxrss) / 1024.0, std::nullopt,
                       kBudgetMebibytes, "MiB");
}
BENCHMARK(BM_StartPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
