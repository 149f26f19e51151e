// The dictionaries of 5,000 records of the large installation, as the dictionary chooser and
// the record editor use them:
//  * opened (header and every live record of dat\imp.dat, descrambled, into one buffer as the
//    chooser and the record editor's table take them) beside the plain read of the same file:
//    budget 3 times the read;
//  * compacted (the record editor's save: every live record rewritten in key order through the
//    $$$ file) beside copying the same file: budget 5 times the copy;
//  * searched through the binary, as the operator searches: the record editor's F7 over
//    dat\imp.dat (the file read again, every record's data compared case-blind) with a text
//    found nowhere, per search, beside the plain read of the same file: budget 3 times the read, as
//    for the opening it repeats; and a key typed into the chooser of box 2 over dat\exp.dat that
//    matches no first field (every record's key compared, the window drawn again), per key:
//    budget 1 ms, as for the keys of the declaration list, since the chooser searches the
//    records it already holds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/dictionary_file.hpp"
#include "gtd_run.hpp"
#include "plain_read.hpp"
#include "platform/dos/file.hpp"

namespace {

namespace fs = std::filesystem;
using namespace gtd;

constexpr const char* kDictionary = "dat\\imp.dat";
constexpr const char* kHostName = "dat/imp.dat";
constexpr double kOpenBudget = 3, kCompactionBudget = 5, kSearchBudget = 3, kChooserKeyBudgetMs = 1;
constexpr int kRuns = 21;

dos::Files files_of(const fs::path& root) {
    return dos::Files(dos::DriveMap{root, root / "host/a", root / "host/b", 2});
}

// The live records as the chooser and the record editor's table take them.
std::optional<formats::LiveRecordSet> open_records(dos::Files& files) {
    auto opened = dos::File::open(files, kDictionary, dos::OpenMode::read);
    if (!opened.ok()) return std::nullopt;
    std::optional<formats::LiveRecordSet> records;
    if (auto header = formats::read_dictionary_header(files, opened.value.handle()); header.ok())
        records = formats::read_live_record_set(files, opened.value.handle(), header.value);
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
        read = bench::median_ms(
            kRuns, [&] { benchmark::DoNotOptimize(bench::plain_read(*root / kHostName)); });
    }
    if (live != bench::large_sizes().edited_records)
        return state.SkipWithError("the dictionary does not hold the records it was made with");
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
            auto opened = dos::File::open(files, kDictionary, dos::OpenMode::read_write);
            auto header =
                opened.ok()
                    ? formats::read_dictionary_header(files, opened.value.handle())
                    : formats::DictionaryResult<formats::DictionaryHeader>::failure(opened.error);
            if (!header.ok()) {
                compacted = false;
                return;
            }
            compacted = compacted &&
                        formats::compact_dictionary(files, std::move(opened.value), header.value,
                                                    kDictionary) == dos::error::none;
        });
        copy = bench::median_ms(kRuns, [&] {
            fs::copy_file(*large / kHostName, dir.scratch / "copy.dat",
                          fs::copy_options::overwrite_existing);
        });
    }
    auto records = open_records(files);
    if (!compacted || !records || records->size() != bench::large_sizes().edited_records)
        return state.SkipWithError("the compaction lost records or failed");
    bench::report(state, compaction, copy, kCompactionBudget);
}
BENCHMARK(BM_Compact5000Records)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A demo root with the large installation's dictionaries of firms and partners, and the key
// scripts that reach them as the operator does: the record editor on dat\imp.dat (the first job
// of the main menu's "Справочники", the 21st entry), and the chooser of box 2 in a new
// declaration of the first type (import, so dat\exp.dat).
struct SearchRoot {
    SearchRoot() {
        auto large = bench::large_root();
        if (!large || !dir.built) return;
        for (const char* name : {"dat/imp.dat", "dat/exp.dat"})
            fs::copy_file(*large / name, dir.root / name, fs::copy_options::overwrite_existing);
        ready = true;
    }
    // The script `name`: `opening`, then `step` `repeats` times.
    fs::path script(const char* name, const std::string& opening, const std::string& step,
                    int repeats) const {
        const fs::path path = dir.scratch / name;
        std::ofstream keys(path);
        keys << opening << "\n";
        for (int i = 0; i < repeats; ++i) keys << step << "\n";
        return path;
    }
    std::vector<std::string> args(const fs::path& keys, std::vector<std::string> program) const {
        std::vector<std::string> line = {
            GTD_BINARY, "--root",      dir.root.string(), "--headless",
            "--keys",   keys.string(), "--screens",       (dir.scratch / "screens").string()};
        line.insert(line.end(), program.begin(), program.end());
        return line;
    }
    // Median milliseconds of the run; negative when it did not end waiting for a key with
    // `expected` on its last screen.
    double ms_of(const fs::path& keys, const std::vector<std::string>& program,
                 const std::string& expected) const {
        bool waited = true;
        const double ms = bench::median_ms(kSearchRuns, [&] {
            fs::remove(dir.scratch / "screens");
            waited = waited && bench::spawn_and_wait(args(keys, program)) == 124;
        });
        std::ifstream in(dir.scratch / "screens", std::ios::binary);
        const std::string screens(std::istreambuf_iterator<char>(in), {});
        const auto last = screens.rfind("----", screens.size() - 6);
        return waited && screens.find(expected, last == std::string::npos ? 0 : last) !=
                             std::string::npos
                   ? ms
                   : -1;
    }

    static constexpr int kSearchRuns = 9;
    bench::ScratchRoot dir;
    bool ready = false;
};

const SearchRoot& search_root() {
    static SearchRoot root;
    return root;
}

// Milliseconds of one repeated step: the script with `repeats` steps less the one without.
double per_step(benchmark::State& state, const SearchRoot& r, const std::string& opening,
                const std::string& step, int repeats, const std::vector<std::string>& program,
                const std::string& expected) {
    const auto bare = r.script("bare.keys", opening, step, 0);
    const auto stepped = r.script("stepped.keys", opening, step, repeats);
    const double without = r.ms_of(bare, program, expected);
    const double with = r.ms_of(stepped, program, expected);
    if (without < 0 || with < 0) {
        state.SkipWithError("the run did not reach its window or ended early");
        return -1;
    }
    return std::max(0.0, with - without) / repeats;
}

void BM_RecordEditorSearch(benchmark::State& state) {
    const auto& r = search_root();
    if (!r.ready) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    constexpr int kSearches = 40;
    std::string to_editor = "Home";
    for (int i = 0; i < 20; ++i) to_editor += " Down";
    to_editor += " Enter Enter";
    double search = 0, read = 0;
    for (auto _ : state) {
        search =
            per_step(state, r, to_editor, "F7 \"zzzz\" Enter", kSearches, {}, "7Поиск  8Удален");
        if (search < 0) return;
        read = bench::median_ms(
            kRuns, [&] { benchmark::DoNotOptimize(bench::plain_read(r.dir.root / kHostName)); });
    }
    bench::report(state, search, read, kSearchBudget);
}
BENCHMARK(BM_RecordEditorSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ChooserSearchKey(benchmark::State& state) {
    const auto& r = search_root();
    if (!r.ready) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    constexpr int kKeys = 400;
    double key = 0;
    for (auto _ : state) {
        key = per_step(state, r, "Enter Tab Tab F2", "\"z\"", kKeys, {"declar", "1"},
                       "ИНОСТРАННЫЕ ПАРТНЕРЫ");
        if (key < 0) return;
    }
    bench::report(state, key, std::nullopt, kChooserKeyBudgetMs);
}
BENCHMARK(BM_ChooserSearchKey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
