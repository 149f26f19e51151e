// The declaration list over 10,000 declarations: a headless run of `gtd ... _dolist 0` on a root
// whose doc holds declarations 1..10000. Reported: the time to the first screen (start, directory
// scan and sort, twelve rows and the panel), and the time per key of a script that pages and moves
// through the list (its run time less the first-screen time, over the key count). Targets: the
// first screen within 150 ms, a key within 2 ms: no visible delay on either.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/declaration_list.hpp"
#include "gtd_run.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kDeclarations = 10000;
constexpr double kTargetFirstScreenMs = 150;
constexpr double kTargetKeyMs = 2;

// The keys of the moving script: pages forward, to the end and back, rows up and down.
std::string moving_keys(int& count) {
    std::string keys;
    auto add = [&](const char* key, int times) {
        for (int i = 0; i < times; ++i) keys.append(key).append("\n");
        count += times;
    };
    count = 0;
    add("PgDn", 200);
    add("Down", 200);
    add("Up", 200);
    add("Ctrl-PgDn", 1);
    add("PgUp", 200);
    add("Ctrl-PgUp", 1);
    add("Down", 198);
    return keys;
}

// A demo root whose doc holds the declarations, and the two key scripts.
struct ListRoot : gtd::bench::ScratchRoot {
    ListRoot() {
        if (!built) return;
        for (const auto& entry : fs::directory_iterator(root / "doc"))
            if (entry.path().extension() == ".imd") fs::remove(entry.path());
        gtd::test::dolist::write_types(root);
        gtd::test::dolist::write_declarations(root, kDeclarations);
        std::ofstream{scratch / "empty.keys"};
        std::ofstream(scratch / "moving.keys") << moving_keys(key_count);
    }

    std::vector<std::string> args(const char* keys) const {
        return {GTD_BINARY,   "--root", root.string(),
                "--headless", "--keys", (scratch / keys).string(),
                "_dolist",    "0"};
    }
    int key_count = 0;
};

ListRoot& prepared() {
    static ListRoot root;
    return root;
}

// Average milliseconds of one headless run (it ends with 124 when the script runs out).
double run_ms(benchmark::State& state, const std::vector<std::string>& args, int runs) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        if (gtd::bench::spawn_and_wait(args) != 124) {
            state.SkipWithError("the list did not wait for a key at the end of the script");
            return 0;
        }
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / runs;
}

void BM_ListFirstScreen(benchmark::State& state) {
    auto& list = prepared();
    if (!list.built) return state.SkipWithError("the root could not be prepared");
    double total = 0;
    for (auto _ : state) total += run_ms(state, list.args("empty.keys"), 1);
    state.counters["first_screen_ms"] =
        benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    state.counters["target_ms"] = kTargetFirstScreenMs;
}
BENCHMARK(BM_ListFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListPerKey(benchmark::State& state) {
    auto& list = prepared();
    if (!list.built) return state.SkipWithError("the root could not be prepared");
    double per_key = 0;
    for (auto _ : state) {
        const double first = run_ms(state, list.args("empty.keys"), 3);
        const double moving = run_ms(state, list.args("moving.keys"), 3);
        per_key += (moving - first) / list.key_count;
    }
    state.counters["keys"] = list.key_count;
    state.counters["per_key_ms"] = benchmark::Counter(per_key, benchmark::Counter::kAvgIterations);
    state.counters["target_ms"] = kTargetKeyMs;
}
BENCHMARK(BM_ListPerKey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
