// gtd find over the large installation through the binary: a text a few dozen of the 10,000
// declarations hold (a receiver's name and number), from spawning the process to its exit,
// budget 500 ms ("well under a second"); and the same figure beside the plain read of every
// declaration file, the least any search of them must do (shown without a budget).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gtd_run.hpp"
#include "plain_read.hpp"

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMilliseconds = 500;
constexpr int kRuns = 7;
constexpr const char* kText = "подолье\" n12";  // ЧП "Подолье" N120 ... N129

struct Timing {
    double find_ms = 0, plain_read_ms = 0;
};

// Measured once for both rows; nullopt without the large installation or when find fails.
const std::optional<Timing>& timing() {
    static const std::optional<Timing> measured = []() -> std::optional<Timing> {
        const auto root = gtd::bench::large_root();
        if (!root) return std::nullopt;
        const std::vector<std::string> args = {GTD_BINARY, "find", "--root", root->string(), kText};
        if (gtd::bench::spawn_and_wait(args) != 0) return std::nullopt;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(*root / "doc"))
            if (e.path().extension() == ".imd") files.push_back(e.path());
        Timing t;
        t.find_ms = gtd::bench::median_ms(kRuns, [&] { gtd::bench::spawn_and_wait(args); });
        t.plain_read_ms = gtd::bench::median_ms(kRuns, [&] {
            std::size_t bytes = 0;
            for (const auto& file : files) bytes += gtd::bench::plain_read(file);
            benchmark::DoNotOptimize(bytes);
        });
        return t;
    }();
    return measured;
}

void BM_FindOver10000(benchmark::State& state) {
    for (auto _ : state) {
    }
    if (!timing()) return state.SkipWithError("no large installation, or gtd find failed");
    gtd::bench::report(state, timing()->find_ms, std::nullopt, kBudgetMilliseconds);
}
BENCHMARK(BM_FindOver10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_FindBesidePlainRead(benchmark::State& state) {
    for (auto _ : state) {
    }
    if (!timing()) return state.SkipWithError("no large installation, or gtd find failed");
    gtd::bench::report(state, timing()->find_ms, timing()->plain_read_ms, std::nullopt);
}
BENCHMARK(BM_FindBesidePlainRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
