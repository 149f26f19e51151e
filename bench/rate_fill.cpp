// The rate editor's range fill on the full-size rate base (bench/tariff_generator.hpp): one
// import rate filled into every code of the chapter with the most codes, each record read,
// changed and written in place under the rate base's lock, beside one plain read of the same
// records. Goal: well under a second for the chapter.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "formats/rate_base.hpp"
#include "gtd_run.hpp"
#include "platform/text/cp866.hpp"
#include "tariff/range_fill.hpp"
#include "tariff_generator.hpp"

namespace {

namespace fs = std::filesystem;
constexpr double kBudgetMs = 500;
using namespace gtd;

void write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A scratch root holding the full-size rate base, and the chapter with the most rate records.
struct RateRoot : bench::ScratchRoot {
    RateRoot() {
        if (!built) return;
        const auto tariff = bench::large_tariff();
        base = formats::write_rate_base(tariff.rates);
        std::map<std::string, std::size_t> per_chapter;
        for (const auto& r : tariff.rates)
            ++per_chapter[std::string(r.code.begin(), r.code.begin() + 2)];
        for (const auto& [chapter, count] : per_chapter)
            if (count > codes) codes = count, this->chapter = chapter;
        for (const auto& r : tariff.rates)
            if (std::string(r.code.begin(), r.code.begin() + 2) == chapter && first.empty())
                first.assign(r.code.begin(), r.code.end());
    }
    void restore() const {
        write(root / "dat" / "base12.dat", base.records);
        write(root / "dat" / "base13.dat", base.headings);
        write(root / "dat" / "base11.dat", base.numbers);
        write(root / "dat" / "base14.dat", base.values);
        write(root / "dat" / "base15.dat", base.texts);
    }
    dos::Files files() const { return dos::Files(dos::DriveMap{root, root / "a", root / "b"}); }
    formats::RateBaseBytes base;
    std::string chapter, first;
    std::size_t codes = 0;
};

void BM_RangeFillOfAChapter(benchmark::State& state) {
    static RateRoot large;
    if (!large.built || large.first.empty()) return state.SkipWithError("no root");
    const auto start = cp866::encode(large.first);
    const auto end = cp866::encode(large.chapter + "99");
    const std::vector<tariff::FillValue> values = {
        {formats::rate::field::duty_preferential_percent, cp866::encode("7      ")}};
    std::uint32_t changed = 0;
    for (auto _ : state) {
        const double fill = bench::median_ms(5, [&] {
            large.restore();
            auto files = large.files();
            formats::RateBase base(files);
            changed = tariff::fill_range(files, base, start, end, values,
                                         [](std::span<const std::uint8_t>) {})
                          .changed;
        });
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
