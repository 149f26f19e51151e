// The rate editor's range fill on the rate base of the large installation (the full-size one of
// bench/tariff_generator.hpp, copied into a scratch folder before each fill): one import rate
// filled into every code of the chapter with the most codes, each record read, changed and
// written in place under the rate base's lock; the same records read through the rate base
// access are shown beside it. Budget: half a second for the chapter, which an operator waits
// for without a second thought.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "formats/rate_base.hpp"
#include "gtd_run.hpp"
#include "platform/text/cp866.hpp"
#include "programs/ratset/range_fill.hpp"
#include "tariff_generator.hpp"

namespace {

namespace fs = std::filesystem;
constexpr double kBudgetMs = 500;
using namespace gtd;

constexpr const char* kRateFiles[] = {"base11.dat", "base12.dat", "base13.dat", "base14.dat",
                                      "base15.dat"};

// A scratch root for copies of the large installation's rate base, and the chapter with the
// most rate records.
struct RateRoot {
    RateRoot() {
        auto large = bench::large_root();
        if (!large) return;
        source = *large / "dat";
        std::string pattern = (fs::temp_directory_path() / "gtd-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        root = pattern;
        fs::create_directories(root / "dat");
        const auto tariff = bench::large_tariff();
        std::map<std::string, std::size_t> per_chapter;
        for (const auto& r : tariff.rates)
            ++per_chapter[std::string(r.code.begin(), r.code.begin() + 2)];
        for (const auto& [chapter, count] : per_chapter)
            if (count > codes) codes = count, this->chapter = chapter;
        for (const auto& r : tariff.rates)
            if (std::string(r.code.begin(), r.code.begin() + 2) == chapter && first.empty())
                first.assign(r.code.begin(), r.code.end());
    }
    ~RateRoot() {
        if (!root.empty()) fs::remove_all(root);
    }
    RateRoot(const RateRoot&) = delete;
    RateRoot& operator=(const RateRoot&) = delete;
    bool ready() const { return !root.empty() && !first.empty(); }
    void restore() const {
        for (const char* name : kRateFiles)
            fs::copy_file(source / name, root / "dat" / name, fs::copy_options::overwrite_existing);
    }
    dos::Files files() const { return dos::Files(dos::DriveMap{root, root / "a", root / "b", 2}); }
    fs::path source, root;
    std::string chapter, first;
    std::size_t codes = 0;
};

void BM_RangeFillOfAChapter(benchmark::State& state) {
    static RateRoot large;
    if (!large.ready()) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    const auto start = cp866::encode(large.first);
    const auto end = cp866::encode(large.chapter + "99");
    const std::vector<tariff::FillValue> values = {
        {formats::rate::field::duty_preferential_percent, cp866::encode("7      ")}};
    std::uint32_t changed = 0;
    for (auto _ : state) {
        // Each fill on a fresh copy, the copying not timed.
        std::vector<double> fills;
        for (int run = 0; run < 5; ++run) {
            large.restore();
            fills.push_back(bench::median_ms(1, [&] {
                auto files = large.files();
                formats::RateBase base(files);
                changed = tariff::fill_range(files, base, start, end, values,
                                             [](std::span<const std::uint8_t>) {})
                              .changed;
            }));
        }
        std::sort(fills.begin(), fills.end());
        const double fill = fills[fills.size() / 2];
        if (changed != large.codes) state.SkipWithError("the fill missed codes of the chapter");
        // The same records read through the rate base access, their rate fetched.
        const double read = bench::median_ms(5, [&] {
            auto files = large.files();
            formats::RateBase base(files);
            const std::uint16_t from = base.find_first(start);
            std::array<std::uint8_t, 7> rate{};
            std::uint32_t seen = 0;
            for (std::size_t n = from; n < from + large.codes; ++n) {
                base.read_record(static_cast<std::uint16_t>(n));
                base.get_field(formats::rate::field::duty_preferential_percent, rate);
                seen += rate[0];
            }
            benchmark::DoNotOptimize(seen);
        });
        state.counters["codes"] = static_cast<double>(large.codes);
        state.counters["plain_read_ms"] = read;
        bench::report(state, fill, std::nullopt, kBudgetMs);
    }
}
BENCHMARK(BM_RangeFillOfAChapter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
