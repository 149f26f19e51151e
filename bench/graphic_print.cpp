// Graphic printing of a main sheet beside `dd` writing as many bytes: a headless run that opens
// declaration 00001 and prints sheet 1 of it twenty times on a 24-pin printer in graphic mode
// (each page drawn band by band into its page file, spooled, the file deleted), less a run that
// only opens and leaves it, over the sheets; then `dd` writing one page's byte count into a file
// of the scratch folder, synced. Reported: the print per page beside `dd` per page, and the page
// size. Budget: 3 times `dd`, as a page is written twice (its page file, then the printer
// sink) and drawn band by band before that.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gtd_run.hpp"

namespace {

namespace fs = std::filesystem;

// Sheets printed in one run, so that the start of the program weighs little.
constexpr int kSheets = 20;
constexpr int kRounds = 5;
constexpr double kBudget = 3;

struct PrintRoot : gtd::bench::ScratchRoot {
    PrintRoot() {
        if (!built) return;
        std::ofstream keys(scratch / "print.keys");
        keys << "Enter wait 1\n";
        for (int i = 0; i < kSheets; ++i) keys << "Ctrl-L \"1\" Enter\n";
        keys << "Esc \"н\"\n";
        std::ofstream(scratch / "open.keys") << "Enter wait 1 Esc \"н\"\n";
    }
    std::vector<std::string> args(const char* keys) const {
        return {GTD_BINARY, "--root",     root.string(), "--printer-block",
                "2A",       "--headless", "--keys",      (scratch / keys).string(),
                "declar",   "0"};
    }
    fs::path printer() const { return root / "host" / "printer.prn"; }
};

PrintRoot& prepared() {
    static PrintRoot root;
    return root;
}

// The fastest of three runs, so that a cold start does not count.
double ms_of(const std::vector<std::string>& args, int& status) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        status = gtd::bench::spawn_and_wait(args);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void BM_GraphicMainSheetBesideDd(benchmark::State& state) {
    auto& r = prepared();
    if (!r.built) return state.SkipWithError("the root could not be prepared");
    double print_ms = 0, dd_ms = 0;
    std::uintmax_t page_bytes = 0;
    for (auto _ : state)
        for (int round = 0; round < kRounds; ++round) {
            std::error_code ignored;
            fs::remove(r.printer(), ignored);
            int status = 0;
            const double open = ms_of(r.args("open.keys"), status);
            if (status != 0) return state.SkipWithError("the declaration did not open");
            const double printing = ms_of(r.args("print.keys"), status);
            if (status != 0 || !fs::exists(r.printer()))
                return state.SkipWithError("the sheet was not printed");
            page_bytes = fs::file_size(r.printer()) / 3 / kSheets;  // three runs printed
            print_ms += (printing - open) / kSheets;
            const std::string out = "of=" + (r.scratch / "dd.out").string();
            dd_ms += ms_of({"/bin/dd", "if=/dev/zero", out, "bs=" + std::to_string(page_bytes),
                            "count=1", "conv=fsync"},
                           status);
            if (status != 0) return state.SkipWithError("dd did not run");
        }
    state.counters["page_bytes"] = static_cast<double>(page_bytes);
    gtd::bench::report(state, print_ms / kRounds, dd_ms / kRounds, kBudget);
}
BENCHMARK(BM_GraphicMainSheetBesideDd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
