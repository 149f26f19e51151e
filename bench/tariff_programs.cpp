// The tariff programs on the large installation, through the binary, headless, on a copy of it:
// the browser jumping to an item of chapter 84 and opening its rate card, code selection from
// a new declaration's box 33 browsing the goods archive of 20,000 records and offering the
// archived goods of a code an office declares often, and the rate editor finding a subheading
// and opening its first code's charges. Each script ends with a screen dump of what it opened
// (the run then ends waiting for a key, the programs it started closed). A run passes when it
// ends so (no fatal end), that dump shows what it opened and no screen shows an error message;
// its time is shown without a budget.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "formats/goods_code.hpp"
#include "large_copy.hpp"
#include "tariff_generator.hpp"

namespace {

using namespace gtd;

void check(benchmark::State& state, const std::string& keys,
           const std::vector<std::string>& program, const std::vector<std::string>& expected) {
    bench::check_opens(state, keys, program, expected, bench::Shown::asked_screen);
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
