// The figures whose cost grows with the installation, through the binary on whatever large
// installation $GTD_LARGE_ROOT holds; `bench/run BUILD_DIR --growth` runs this program on the
// installations of several scales (large_sizes.hpp) and prints how each figure grows per ten
// times the data. Each row reports, beside its figure, the peak memory of the gtd process that
// gave it (wait4), the size of the data it concerns and whether it should grow with that data
// (linear) or stay as it is (constant):
//  * the list's first screen over doc (the whole process) and its cursor and page keys;
//  * the list's report over every declaration into the printer sink (the whole process);
//  * the archive transfer of 128 declarations (what one list can mark): the Enter that moves them,
//    to the message that says how many were moved. It grows with the folders: before it moves
//    anything the program settles what an interrupted transfer left, from a listing of doc and
//    of arc;
//  * the record editor opening dat\imp.dat, and its text search (F7, a text found nowhere):
//    the text search of the growth table, since the nomenclature's size is the tariff's own and
//    does not grow with an office;
//  * the chooser of box 2 opening dat\exp.dat and a search key typed into it;
//  * code selection's browse of the goods archive (F2).
// Every key's time is the run's `--key-times` figure (large_copy.hpp); every run must end waiting
// for a key with no error message on its screens.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "large_copy.hpp"

namespace {

namespace fs = std::filesystem;
using namespace gtd;

constexpr int kRuns = 5;
constexpr int kTransferred = 128;

enum class Growth { constant, linear };

// The large installation again with doc and arc linked rather than copied (a program that moves
// a declaration renames or deletes names, never writes a declaration in place), so that a copy
// of 100,000 declarations takes a second; everything else is copied.
void linked_copy(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path target = to / fs::relative(it->path(), from);
        const auto folder = fs::relative(it->path(), from).begin()->string();
        if (it->is_directory())
            fs::create_directories(target);
        else if (folder == "doc" || folder == "arc")
            fs::create_hard_link(it->path(), target);
        else
            fs::copy_file(it->path(), target);
    }
    fs::create_directories(to);
}

struct Copies {
    Copies() {
        auto large = bench::large_root();
        if (!large) return;
        std::string pattern = (fs::temp_directory_path() / "gtd-bench-growth-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        scratch = pattern;
        root = scratch / "root";
        linked_copy(*large, root);
    }
    ~Copies() {
        if (!scratch.empty()) fs::remove_all(scratch);
    }
    Copies(const Copies&) = delete;
    Copies& operator=(const Copies&) = delete;
    fs::path scratch, root;
};

Copies& copies() {
    static Copies c;
    return c;
}

struct Run {
    std::string failure;
    double ms = 0, peak_mib = 0;
    std::vector<double> key_times;
};

// gtd on `root` with the key script; the run must end waiting for a key with no error message,
// the screen after its keys showing `shown`.
Run run_on(const fs::path& root, const std::string& keys, const std::vector<std::string>& program,
           const std::string& shown) {
    const auto script = copies().scratch / "growth.keys", screens = copies().scratch / "screens",
               times = copies().scratch / "times";
    std::ofstream(script) << keys << " screen\n";
    fs::remove(screens);
    std::vector<std::string> line = {
        GTD_BINARY,      "--root",    root.string(),    "--headless",  "--keys",
        script.string(), "--screens", screens.string(), "--key-times", times.string()};
    line.insert(line.end(), program.begin(), program.end());
    Run run;
    rusage usage{};
    int status = 0;
    run.ms = bench::median_ms(1, [&] { status = bench::spawn_and_wait(line, &usage); });
    run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (status != 124) run.failure = "ended with status " + std::to_string(status);
    std::ifstream in(screens, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    for (std::string_view word : bench::kErrorWords)
        if (run.failure.empty() && text.find(word) != std::string::npos)
            run.failure = "a screen shows an error message (" + std::string(word) + ")";
    // The script's own dump after its keys: the last but one (the final screen follows it).
    const auto last = text.rfind("----", text.size() >= 6 ? text.size() - 6 : 0);
    const auto asked =
        last == std::string::npos || last == 0 ? std::string::npos : text.rfind("----", last - 1);
    if (run.failure.empty() && text.substr(asked == std::string::npos ? 0 : asked,
                                           last - (asked == std::string::npos ? 0 : asked))
                                       .find(shown) == std::string::npos)
        run.failure = "the screen it opened lacks \"" + shown + "\"";
    std::ifstream kept(times);
    for (double t = 0; kept >> t;) run.key_times.push_back(t);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void report(benchmark::State& state, double figure, double peak_mib, std::size_t size,
            Growth growth) {
    bench::report(state, figure, std::nullopt, std::nullopt);
    state.counters["peak_mib"] = peak_mib;
    state.counters["size"] = static_cast<double>(size);
    state.counters["linear"] = growth == Growth::linear;
}

// What a figure is made of: the whole run, or the median of the last `keys` keys' times.
struct Timed {
    int keys = 0;  // 0: the whole process
};

// kRuns runs on the shared copy; the median. `moves` (a run that moves declarations): a new copy
// for each run.
void measure(benchmark::State& state, const std::string& keys,
             const std::vector<std::string>& program, const std::string& shown, Timed timed,
             std::size_t size, Growth growth, bool moves = false) {
    if (copies().root.empty())
        return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    std::vector<double> figures, peaks;
    for (auto _ : state)
        for (int i = 0; i < bench::repeats(kRuns); ++i) {
            if (moves) linked_copy(*bench::large_root(), copies().root);
            Run run = run_on(copies().root, keys, program, shown);
            if (!run.failure.empty()) return state.SkipWithError(run.failure.c_str());
            if (timed.keys == 0) {
                figures.push_back(run.ms);
            } else {
                if (run.key_times.size() < static_cast<std::size_t>(timed.keys))
                    return state.SkipWithError("the run timed fewer keys than its script holds");
                figures.push_back(median(
                    std::vector<double>(run.key_times.end() - timed.keys, run.key_times.end())));
            }
            peaks.push_back(run.peak_mib);
        }
    report(state, median(figures), *std::max_element(peaks.begin(), peaks.end()), size, growth);
}

std::string repeated(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += (i ? " " : "") + key;
    return keys;
}

std::size_t declarations() {
    return bench::large_sizes().declarations;
}

#define GROWTH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)

void BM_ListFirstScreen(benchmark::State& state) {
    measure(state, "", {"_dolist", "0"}, "Номер│", {}, declarations(), Growth::linear);
}
GROWTH(BM_ListFirstScreen);

void BM_ListCursorKey(benchmark::State& state) {
    measure(state, repeated("Down", 20), {"_dolist", "0"}, "Номер│", {20}, declarations(),
            Growth::constant);
}
GROWTH(BM_ListCursorKey);

void BM_ListPageKey(benchmark::State& state) {
    measure(state, repeated("PgDn", 10), {"_dolist", "0"}, "Номер│", {10}, declarations(),
            Growth::constant);
}
GROWTH(BM_ListPageKey);

void BM_ListReport(benchmark::State& state) {
    // After each line the report polls the keyboard: a headless poll passes on a wait.
    std::string keys = "F9";
    for (std::size_t i = 0; i <= declarations(); ++i) keys += " wait 0";
    measure(state, keys, {"_dolist", "0"}, "Номер│", {}, declarations(), Growth::linear);
    const auto printed = copies().root / "host" / "printer.prn";
    if (fs::exists(printed) && fs::file_size(printed) < declarations() * 5)
        state.SkipWithError("the report does not hold a row for every declaration");
}
GROWTH(BM_ListReport);

void BM_ArchiveTransfer128(benchmark::State& state) {
    measure(state, repeated("Space Down", kTransferred) + " Enter", {"archiv", "0"},
            "Перенесено в архив деклараций: 128", {1}, declarations(), Growth::linear, true);
    std::size_t moved = 0;
    for (const auto& entry : fs::directory_iterator(copies().root / "arc"))
        moved += entry.path().extension() == ".imd";
    if (moved < kTransferred) state.SkipWithError("the transfer did not move 128 declarations");
}
GROWTH(BM_ArchiveTransfer128);

// The record editor on dat\imp.dat: the main menu's "Справочники", its first job.
const std::string kToRecordEditor = "Home " + repeated("Down", 20) + " Enter";

void BM_DictionaryOpen(benchmark::State& state) {
    measure(state, kToRecordEditor + " Enter", {}, "7Поиск  8Удален", {1},
            bench::large_sizes().edited_records, Growth::linear);
}
GROWTH(BM_DictionaryOpen);

void BM_DictionaryTextSearch(benchmark::State& state) {
    measure(state, kToRecordEditor + " Enter F7 \"zzzz\" Enter", {}, "7Поиск  8Удален", {1},
            bench::large_sizes().edited_records, Growth::linear);
}
GROWTH(BM_DictionaryTextSearch);

void BM_ChooserOpen(benchmark::State& state) {
    measure(state, "Enter Tab Tab F2", {"declar", "1"}, "ИНОСТРАННЫЕ ПАРТНЕРЫ", {1},
            bench::large_sizes().dictionary_records, Growth::linear);
}
GROWTH(BM_ChooserOpen);

void BM_ChooserSearchKey(benchmark::State& state) {
    measure(state, "Enter Tab Tab F2 \"z\"", {"declar", "1"}, "ИНОСТРАННЫЕ ПАРТНЕРЫ", {1},
            bench::large_sizes().dictionary_records, Growth::linear);
}
GROWTH(BM_ChooserSearchKey);

void BM_GoodsArchiveBrowse(benchmark::State& state) {
    measure(state, "Enter PgDn click 66 1 F2", {"declar", "1"}, "АРХИВ ТОВАРОВ", {1},
            bench::large_sizes().archive_records, Growth::linear);
}
GROWTH(BM_GoodsArchiveBrowse);

}  // namespace

BENCHMARK_MAIN();
