// The large installation opened in every program that reads it, through the binary, headless,
// on a copy of it: the declaration list over its 10,000 declarations (to the last row), the
// editor opening a 99-item declaration chosen in its list (read and converted by the loader),
// and the record editor on the 5,000 firms of dat\imp.dat (the first job of the main menu's
// "Справочники", its 21st entry). A run passes when it ends waiting for a key (no fatal end),
// its last screen shows what it opened, and no screen of it shows an error message; its time
// is shown without a budget.
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "formats/declaration_file.hpp"
#include "gtd_run.hpp"

namespace {

namespace fs = std::filesystem;

// Words of the suite's error messages (write and read errors, damaged or missing files).
constexpr std::array<std::string_view, 5> kErrorWords = {"Ошибка", "ошибка", "поврежд", "Нет файла",
                                                         "Невозможно"};

struct LargeCopy {
    LargeCopy() {
        auto large = gtd::bench::large_root();
        if (!large) return;
        std::string pattern = (fs::temp_directory_path() / "gtd-bench-large-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        scratch = pattern;
        root = scratch / "root";
        fs::copy(*large, root, fs::copy_options::recursive);
        // The first declaration of the most goods items, and its row in the list (by number).
        for (const auto& entry : fs::directory_iterator(root / "doc"))
            if (entry.path().extension() == ".imd" &&
                entry.file_size() ==
                    gtd::formats::declaration_file_size(gtd::formats::kMaxGoodsItems)) {
                const int n = std::stoi(entry.path().stem().string());
                if (largest == 0 || n < largest) largest = n;
            }
    }
    ~LargeCopy() {
        if (!scratch.empty()) fs::remove_all(scratch);
    }
    LargeCopy(const LargeCopy&) = delete;
    LargeCopy& operator=(const LargeCopy&) = delete;

    fs::path scratch, root;
    int largest = 0;
};

LargeCopy& large_copy() {
    static LargeCopy copy;
    return copy;
}

// Runs gtd on the copy with the key script; the failure, or empty. `ms` gets the run's time.
std::string run_and_check(const std::string& keys, const std::vector<std::string>& program,
                          const std::vector<std::string_view>& expected, double& ms) {
    auto& c = large_copy();
    const fs::path script = c.scratch / "opens.keys", screens = c.scratch / "opens.screens";
    std::ofstream(script) << keys << "\n";
    fs::remove(screens);
    std::vector<std::string> line = {GTD_BINARY,   "--root",        c.root.string(),
                                     "--headless", "--keys",        script.string(),
                                     "--screens",  screens.string()};
    line.insert(line.end(), program.begin(), program.end());
    int status = 0;
    ms = gtd::bench::median_ms(1, [&] { status = gtd::bench::spawn_and_wait(line); });
    if (status != 124) return "ended with status " + std::to_string(status);
    std::ifstream in(screens, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    for (std::string_view word : kErrorWords)
        if (text.find(word) != std::string::npos)
            return "a screen shows an error message (" + std::string(word) + ")";
    const auto last = text.rfind("----", text.size() >= 6 ? text.size() - 6 : 0);
    const std::string_view final_screen =
        std::string_view(text).substr(last == std::string::npos ? 0 : last);
    for (std::string_view want : expected)
        if (final_screen.find(want) == std::string_view::npos)
            return "the last screen lacks \"" + std::string(want) + "\"";
    return {};
}

void check(benchmark::State& state, const std::string& keys,
           const std::vector<std::string>& program, const std::vector<std::string_view>& expected) {
    if (large_copy().root.empty())
        return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    double ms = 0;
    std::string failure;
    for (auto _ : state) failure = run_and_check(keys, program, expected, ms);
    if (!failure.empty()) return state.SkipWithError(failure.c_str());
    gtd::bench::report(state, ms, std::nullopt, std::nullopt);
}

void BM_ListOpens10000(benchmark::State& state) {
    check(state, "Ctrl-PgDn", {"_dolist", "0"}, {"Номер│", "10000│"});
}
BENCHMARK(BM_ListOpens10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_LoaderOpens99Items(benchmark::State& state) {
    const int largest = large_copy().largest;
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
