// The declaration list over the 10,000 declarations of the large installation, through the
// binary (`gtd ... _dolist 0`, headless):
//  * the first screen (start, directory, sort, twelve rows and the panel) beside `ls` of the
//    same folder (names only, sorted): budget 1.5 times;
//  * a cursor key and a page key: a script of such keys less the first screen, per key: 1 ms;
//  * the directory reading itself, in process: the list's reading (names in large blocks, a
//    file's date and time only when its row needs them) beside the search that looks up every
//    file's date, time and size first, as the list did before.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/declaration_list.hpp"
#include "gtd_run.hpp"
#include "kit/directory_list.hpp"
#include "platform/dos/files.hpp"

namespace {

namespace fs = std::filesystem;
using gtd::bench::median_ms;
using gtd::bench::report;
using gtd::bench::spawn_and_wait;

constexpr double kFirstScreenBudget = 1.5, kKeyBudgetMs = 1, kDirectoryBudget = 1;
constexpr int kRuns = 9, kKeys = 400;

struct Scripts {
    Scripts() {
        std::ofstream{dir.scratch / "empty.keys"};
        std::ofstream cursor(dir.scratch / "cursor.keys"), pages(dir.scratch / "pages.keys");
        for (int i = 0; i < kKeys / 2; ++i) {
            cursor << "Down\n";
            pages << "PgDn\n";
        }
        for (int i = 0; i < kKeys / 2; ++i) {
            cursor << "Up\n";
            pages << "PgUp\n";
        }
    }
    std::vector<std::string> args(const fs::path& root, const char* keys) const {
        return {GTD_BINARY,   "--root", root.string(),
                "--headless", "--keys", (dir.scratch / keys).string(),
                "_dolist",    "0"};
    }
    gtd::bench::ScratchRoot dir;
};

const Scripts& scripts() {
    static Scripts s;
    return s;
}

// Median milliseconds of the list with that key script; negative when it did not wait at the end.
double list_ms(const fs::path& root, const char* keys) {
    bool waited = true;
    const double ms = median_ms(
        kRuns, [&] { waited = waited && spawn_and_wait(scripts().args(root, keys)) == 124; });
    return waited ? ms : -1;
}

void BM_FirstScreen(benchmark::State& state) {
    auto root = gtd::bench::large_root();
    if (!root) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    double list = 0, ls = 0;
    for (auto _ : state) {
        list = list_ms(*root, "empty.keys");
        ls = median_ms(kRuns, [&] { spawn_and_wait({"ls", (*root / "doc").string()}); });
    }
    if (list < 0) return state.SkipWithError("the list did not wait for a key");
    report(state, list, ls, kFirstScreenBudget);
}
BENCHMARK(BM_FirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void per_key(benchmark::State& state, const char* keys) {
    auto root = gtd::bench::large_root();
    if (!root) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    double ms = 0;
    for (auto _ : state) {
        const double first = list_ms(*root, "empty.keys"), moved = list_ms(*root, keys);
        if (first < 0 || moved < 0) return state.SkipWithError("the list did not wait for a key");
        ms = std::max(0.0, moved - first) / kKeys;
    }
    report(state, ms, std::nullopt, kKeyBudgetMs);
}
void BM_CursorKey(benchmark::State& state) {
    per_key(state, "cursor.keys");
}
void BM_PageKey(benchmark::State& state) {
    per_key(state, "pages.keys");
}
BENCHMARK(BM_CursorKey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PageKey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The numbers of the declarations in a folder (NNNNN.imd), sorted.
std::vector<int> declarations_in(const fs::path& folder) {
    std::vector<int> numbers;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 9 && name.ends_with(".imd") &&
            std::all_of(name.begin(), name.begin() + 5,
                        [](char c) { return c >= '0' && c <= '9'; }))
            numbers.push_back(std::stoi(name.substr(0, 5)));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The declaration numbers of the report's rows (each line of the sink that begins with the five
// digits of a number and a blank), sorted.
std::vector<int> reported(const std::string& text) {
    std::vector<int> numbers;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line(text.data() + at, end - at);
        if (line.size() > 5 && line[5] == ' ' &&
            std::all_of(line.begin(), line.begin() + 5,
                        [](char c) { return c >= '0' && c <= '9'; }))
            numbers.push_back(std::stoi(std::string(line.substr(0, 5))));
        at = end + 1;
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The report (F9) over all 10,000 declarations (all there are) into the printer sink of a copy of
// the large installation, checked to hold one row for each declaration of the folder, each once;
// shown without a budget.
void BM_ReportOf10000(benchmark::State& state) {
    auto large = gtd::bench::large_root();
    if (!large) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    const fs::path root = scripts().dir.scratch / "report-root",
                   printed = root / "host/printer.prn";
    fs::remove_all(root);
    fs::copy(*large, root, fs::copy_options::recursive);
    {
        // After each line the report polls the keyboard: a headless poll passes on a wait.
        std::ofstream keys(scripts().dir.scratch / "report.keys");
        keys << "F9\n";
        for (std::size_t i = 0; i <= gtd::bench::large_sizes().declarations; ++i)
            keys << "wait 0\n";
    }
    double ms = 0;
    for (auto _ : state) {
        fs::remove(printed);
        ms = median_ms(1, [&] { spawn_and_wait(scripts().args(root, "report.keys")); });
    }
    std::ifstream in(printed, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const auto stored = declarations_in(root / "doc");
    if (stored.size() != gtd::bench::large_sizes().declarations || reported(text) != stored)
        return state.SkipWithError("the report does not hold every declaration once");
    report(state, ms, std::nullopt, std::nullopt);
}
BENCHMARK(BM_ReportOf10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The list's directory reading against the full search over the same 10,000 files.
void BM_DirectoryReading(benchmark::State& state) {
    auto root = gtd::bench::large_root();
    if (!root) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    gtd::dos::Files files(gtd::dos::DriveMap{*root, *root / "host/a", *root / "host/b", 2});
    std::size_t listed = 0, searched = 0;
    double names = 0, full = 0;
    for (auto _ : state) {
        names = median_ms(kRuns, [&] {
            listed = files.list_names("doc\\*.imd", gtd::dos::attribute::archive).size();
        });
        full = median_ms(kRuns, [&] {
            gtd::dos::FindState search;
            searched = 0;
            for (auto f = files.find_first("doc\\*.imd", gtd::dos::attribute::archive, search);
                 f.ok(); f = files.find_next(search))
                ++searched;
        });
    }
    if (listed != searched || listed == 0) return state.SkipWithError("the two readings differ");
    report(state, names, full, kDirectoryBudget);
}
BENCHMARK(BM_DirectoryReading)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
