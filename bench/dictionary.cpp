// A dictionary of 5,000 records of the large installation (dat\imp.dat), as the dictionary
// chooser and the record editor use it: opened (header and every live record, descrambled)
// beside reading the same file whole, and compacted (the record editor's save: every live
// record rewritten in key order through the $$$ file) beside copying the same file.
// Budgets: within 3 times the read, within 5 times the copy.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "formats/dictionary_file.hpp"
#include "gtd_run.hpp"

namespace {

namespace fs = std::filesystem;
using namespace gtd;

constexpr const char* kDictionary = "dat\\imp.dat";
constexpr const char* kHostName = "dat/imp.dat";
constexpr std::size_t kRecords = 5000;
constexpr double kOpenBudget = 3, kCompactionBudget = 5;
constexpr int kRuns = 21;

dos::Files files_of(const fs::path& root) {
    return dos::Files(dos::DriveMap{root, root / "host/a", root / "host/b", 2});
}

std::optional<std::vector<formats::DictionaryRecord>> open_records(dos::Files& files) {
    auto opened = files.open(kDictionary, dos::OpenMode::read);
    if (!opened.ok()) return std::nullopt;
    std::optional<std::vector<formats::DictionaryRecord>> records;
    if (auto header = formats::read_dictionary_header(files, opened.value))
        records = formats::read_live_records(files, opened.value, *header);
    files.close(opened.value);
    return records;
}

void BM_Open5000Records(benchmark::State& state) {
    auto root = bench::large_root();
    if (!root) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    auto files = files_of(*root);
    std::size_t live = 0;
    double open = 0, read = 0;
    for (auto _ : state) {
        open = bench::median_ms(kRuns, [&] {
            auto records = open_records(files);
            live = records ? records->size() : 0;
        });
        read = bench::median_ms(kRuns, [&] {
            std::ifstream in(*root / kHostName, std::ios::binary);
            std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
            benchmark::DoNotOptimize(bytes.data());
        });
    }
    if (live != kRecords) return state.SkipWithError("the dictionary does not hold 5,000 records");
    bench::report(state, open, read, kOpenBudget);
}
BENCHMARK(BM_Open5000Records)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_Compact5000Records(benchmark::State& state) {
    auto large = bench::large_root();
    if (!large) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    bench::ScratchRoot dir;
    if (!dir.built) return state.SkipWithError("gtd --new-root failed");
    auto files = files_of(dir.root);
    bool compacted = true;
    double compaction = 0, copy = 0;
    for (auto _ : state) {
        fs::copy_file(*large / kHostName, dir.root / kHostName,
                      fs::copy_options::overwrite_existing);
        compaction = bench::median_ms(kRuns, [&] {
            auto opened = files.open(kDictionary, dos::OpenMode::read_write);
            auto header =
                opened.ok() ? formats::read_dictionary_header(files, opened.value) : std::nullopt;
            if (!header) {
                compacted = false;
                if (opened.ok()) files.close(opened.value);
                return;
            }
            compacted = compacted && formats::compact_dictionary(files, opened.value, *header,
                                                                 kDictionary) == dos::error::none;
        });
        copy = bench::median_ms(kRuns, [&] {
            fs::copy_file(*large / kHostName, dir.scratch / "copy.dat",
                          fs::copy_options::overwrite_existing);
        });
    }
    auto records = open_records(files);
    if (!compacted || !records || records->size() != kRecords)
        return state.SkipWithError("the compaction lost records or failed");
    bench::report(state, compaction, copy, kCompactionBudget);
}
BENCHMARK(BM_Compact5000Records)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
