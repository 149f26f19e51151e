// The large installation opened in every program that reads it, through the binary, headless,
// on a copy of it: the declaration list over its 10,000 declarations (to the last row), the
// editor opening a 99-item declaration chosen in its list (read and converted by the loader),
// and the record editor on the 5,000 firms of dat\imp.dat (the first job of the main menu's
// "Справочники", its 21st entry). A run passes when it ends waiting for a key (no fatal end),
// its last screen shows what it opened, and no screen of it shows an error message; its time
// is shown without a budget.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "formats/declaration_file.hpp"
#include "large_copy.hpp"

namespace {

namespace fs = std::filesystem;
using gtd::bench::Shown;

// The first declaration of the most goods items, by number (0: none).
int largest_declaration() {
    static const int largest = [] {
        int n = 0;
        if (gtd::bench::large_copy().root.empty()) return n;
        for (const auto& entry : fs::directory_iterator(gtd::bench::large_copy().root / "doc"))
            if (entry.path().extension() == ".imd" &&
                entry.file_size() ==
                    gtd::formats::declaration_file_size(gtd::formats::kMaxGoodsItems)) {
                const int number = std::stoi(entry.path().stem().string());
                if (n == 0 || number < n) n = number;
            }
        return n;
    }();
    return largest;
}

void check(benchmark::State& state, const std::string& keys,
           const std::vector<std::string>& program, const std::vector<std::string>& expected) {
    gtd::bench::check_opens(state, keys, program, expected, Shown::last_screen);
}

void BM_ListOpens10000(benchmark::State& state) {
    // The last row: the last declaration's number in five digits.
    std::string last = std::to_string(gtd::bench::large_sizes().declarations);
    last.insert(0, 5 - last.size(), '0');
    check(state, "Ctrl-PgDn", {"_dolist", "0"}, {"Номер│", last + "│"});
}
BENCHMARK(BM_ListOpens10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_LoaderOpens99Items(benchmark::State& state) {
    const int largest = largest_declaration();
    if (largest == 0) return state.SkipWithError("no 99-item declaration in GTD_LARGE_ROOT");
    std::string keys = "Home";
    for (int i = 1; i < largest; ++i) keys += " Down";
    keys += " Enter wait 1";
    // The form's box 5 shows the count of goods items under its title.
    check(state, keys, {"declar", "0"}, {"5.Тов.", "│  99  │"});
}
BENCHMARK(BM_LoaderOpens99Items)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_RecordEditorOpens5000(benchmark::State& state) {
    std::string keys = "Home";
    for (int i = 0; i < 20; ++i) keys += " Down";
    keys += " Enter Enter End";
    check(state, keys, {}, {"ОТЕЧЕСТВЕННЫЕ ПРЕДПРИЯТИЯ", "7Поиск  8Удален"});
}
BENCHMARK(BM_RecordEditorOpens5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
