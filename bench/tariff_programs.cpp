// The tariff programs on the large installation, through the binary, headless, on a copy of it:
// the browser jumping to an item of chapter 84 and opening its rate card, code selection from
// a new declaration's box 33 browsing the goods archive of 20,000 records and offering the
// archived goods of a code an office declares often, and the rate editor finding a subheading
// and opening its first code's charges. Each script ends with a screen dump of what it opened
// (the run then ends waiting for a key, the programs it started closed). A run passes when it
// ends so (no fatal end), that dump shows what it opened and no screen shows an error message;
// its time is shown without a budget.
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "formats/goods_code.hpp"
#include "gtd_run.hpp"
#include "tariff_generator.hpp"

namespace {

namespace fs = std::filesystem;
using namespace gtd;

// Words of the suite's error messages (write and read errors, damaged or missing files) and the
// archive's message that there is none.
constexpr std::array<std::string_view, 6> kErrorWords = {
    "Ошибка", "ошибка", "поврежд", "Нет файла", "Невозможно", "Архив пока отсутствует"};

struct LargeCopy {
    LargeCopy() {
        auto large = bench::large_root();
        if (!large) return;
        std::string pattern = (fs::temp_directory_path() / "gtd-bench-tariff-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        scratch = pattern;
        root = scratch / "root";
        fs::copy(*large, root, fs::copy_options::recursive);
    }
    ~LargeCopy() {
        if (!scratch.empty()) fs::remove_all(scratch);
    }
    LargeCopy(const LargeCopy&) = delete;
    LargeCopy& operator=(const LargeCopy&) = delete;
    fs::path scratch, root;
};

LargeCopy& large_copy() {
    static LargeCopy copy;
    return copy;
}

// Runs gtd on the copy with the key script; the failure, or empty. `ms` gets the run's time.
std::string run_and_check(const std::string& keys, const std::vector<std::string>& program,
                          const std::vector<std::string>& expected, double& ms) {
    auto& c = large_copy();
    const fs::path script = c.scratch / "tariff.keys", screens = c.scratch / "tariff.screens";
    std::ofstream(script) << keys << " screen\n";
    fs::remove(screens);
    std::vector<std::string> line = {GTD_BINARY,   "--root",        c.root.string(),
                                     "--headless", "--keys",        script.string(),
                                     "--screens",  screens.string()};
    line.insert(line.end(), program.begin(), program.end());
    int status = 0;
    ms = bench::median_ms(1, [&] { status = bench::spawn_and_wait(line); });
    if (status != 124) return "ended with status " + std::to_string(status);
    std::ifstream in(screens, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    for (std::string_view word : kErrorWords)
        if (text.find(word) != std::string::npos)
            return "a screen shows an error message (" + std::string(word) + ")";
    // The dumps are each followed by "----"; the one the script asked for is the last but one.
    const auto final_dump = text.rfind("----", text.size() >= 6 ? text.size() - 6 : 0);
    const auto asked = final_dump == std::string::npos || final_dump == 0
                           ? std::string::npos
                           : text.rfind("----", final_dump - 1);
    const std::string_view screen = std::string_view(text).substr(
        asked == std::string::npos ? 0 : asked,
        final_dump == std::string::npos ? std::string::npos : final_dump - asked);
    for (const std::string& want : expected)
        if (screen.find(want) == std::string_view::npos)
            return "the screen it opened lacks \"" + want + "\"";
    return {};
}

void check(benchmark::State& state, const std::string& keys,
           const std::vector<std::string>& program, const std::vector<std::string>& expected) {
    if (large_copy().root.empty())
        return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    double ms = 0;
    std::string failure;
    for (auto _ : state) failure = run_and_check(keys, program, expected, ms);
    if (!failure.empty()) return state.SkipWithError(failure.c_str());
    bench::report(state, ms, std::nullopt, std::nullopt);
}

// Box 33 of a new declaration's first goods item: code selection starts on its click.
constexpr const char* kToCodeSelection = "Enter PgDn click 66 1";

void BM_BrowserOpensARateCard(benchmark::State& state) {
    check(state, "F6 \"84.01.10.010\" Enter F5", {"_nomvw", "0"},
          {"Справочная информация по коду 84.01.10.010"});
}
BENCHMARK(BM_BrowserOpensARateCard)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_CodeSelectionBrowsesTheArchive(benchmark::State& state) {
    check(state, std::string(kToCodeSelection) + " F2 End", {"declar", "1"},
          {"АРХИВ ТОВАРОВ", "9Занос"});
}
BENCHMARK(BM_CodeSelectionBrowsesTheArchive)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_CodeSelectionOffersArchivedGoods(benchmark::State& state) {
    // The first item's code is among those an office declares often.
    const auto tariff = bench::large_tariff();
    const auto shown = formats::display_code(tariff.rates.front().code);
    const std::string code(shown.begin(), shown.end());
    check(state, std::string(kToCodeSelection) + " F6 \"" + code + "\" Enter Enter \"д\"",
          {"declar", "1"}, {"АРХИВ ТОВАРОВ", code + "│"});
}
BENCHMARK(BM_CodeSelectionOffersArchivedGoods)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_RateEditorOpensACode(benchmark::State& state) {
    check(state, "F7 \"840110\" Enter Enter", {"_ratset", "0"}, {"Редактируются", "Пошлина"});
}
BENCHMARK(BM_RateEditorOpensACode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
