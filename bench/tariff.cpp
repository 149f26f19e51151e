// The tariff on a full-size nomenclature (15,485 records, bench/tariff_generator.hpp), each
// figure beside its baseline in the same run:
// * the text search over every record (a string found nowhere) beside `grep -c` over the same
//   descrambled text, in-process and through the binary (`_nomvw`, F7) beside the same run
//   without the search; goal: within 2x of grep;
// * the child-list build of the largest chapter beside one sequential read of the file;
// * Find code over every code of the rate base beside one sequential read of the records.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/nomenclature_files.hpp"
#include "formats/rate_base.hpp"
#include "formats/scramble.hpp"
#include "gtd_run.hpp"
#include "tariff/text_scan.hpp"
#include "tariff_generator.hpp"

namespace {

namespace fs = std::filesystem;
using namespace gtd;

constexpr const char* kNeedle = "нет такого текста";
const formats::NomenclaturePaths kPaths{"dat\\code.esd", "dat\\code.esm", "dat\\code.esi"};

void write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A demo root whose tariff is the full-size one, the pristine nomenclature kept beside it.
struct LargeRoot : bench::ScratchRoot {
    LargeRoot() {
        if (!built) return;
        tariff = bench::large_tariff();
        tree = formats::write_nomenclature(tariff.nodes);
        const auto base = formats::write_rate_base(tariff.rates);
        write(root / "dat" / "code.esd", tree.records);
        write(root / "dat" / "code.esm", tree.texts);
        write(root / "dat" / "code.esi", tree.lists);
        write(root / "dat" / "base12.dat", base.records);
        write(root / "dat" / "base13.dat", base.headings);
        write(root / "dat" / "base11.dat", base.numbers);
        write(root / "dat" / "base14.dat", base.values);
        write(root / "dat" / "base15.dat", base.texts);
        write(scratch / "plain.esm", formats::descrambled(tree.texts));
        const auto needle = cp866::encode(kNeedle);
        std::ofstream(scratch / "needle.txt", std::ios::binary)
            .write(reinterpret_cast<const char*>(needle.data()),
                   static_cast<std::streamsize>(needle.size()));
        std::ofstream(scratch / "search.keys") << "F7 \"" << kNeedle << "\" Enter Down F10\n";
        std::ofstream(scratch / "plain.keys") << "Down F10\n";
        for (std::size_t i = 0; i < tariff.nodes.size(); ++i)
            if (tariff.nodes[i].level == 1 && tariff.nodes[i].code[0] == '8' &&
                tariff.nodes[i].code[1] == '4')
                largest_chapter = static_cast<std::uint32_t>(i + 1);
    }
    dos::Files files() const { return dos::Files(dos::DriveMap{root, root / "a", root / "b"}); }
    bench::LargeTariff tariff;
    formats::NomenclatureBytes tree;
    std::uint32_t largest_chapter = 0;
};

LargeRoot& prepared() {
    static LargeRoot root;
    return root;
}

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_TextSearch(benchmark::State& state) {
    auto& large = prepared();
    if (!large.built) return state.SkipWithError("the root could not be prepared");
    const auto needle = tariff::folded_needle(cp866::encode(kNeedle));
    double search = 0, grep = 0;
    for (auto _ : state) {
        auto files = large.files();
        formats::NomenclatureFiles tree(files);
        auto start = std::chrono::steady_clock::now();
        tree.open(kPaths);
        formats::NomenclatureFiles::Scanner scanner(tree);
        auto hit = tariff::scan_for_text(tree, scanner, needle, [](std::uint64_t) { return true; });
        search += ms_since(start);
        if (hit || scanner.number() != bench::kFullSizeRecords)
            state.SkipWithError("the scan did not read every record");
        start = std::chrono::steady_clock::now();
        bench::spawn_and_wait({"/bin/grep", "-c", "-f", (large.scratch / "needle.txt").string(),
                               (large.scratch / "plain.esm").string()});
        grep += ms_since(start);
    }
    state.counters["search_ms"] = benchmark::Counter(search, benchmark::Counter::kAvgIterations);
    state.counters["grep_c_ms"] = benchmark::Counter(grep, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = search / grep;
}
BENCHMARK(BM_TextSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TextSearchThroughTheBinary(benchmark::State& state) {
    auto& large = prepared();
    if (!large.built) return state.SkipWithError("the root could not be prepared");
    auto args = [&](const char* keys) {
        return std::vector<std::string>{GTD_BINARY,   "--root", large.root.string(),
                                        "--headless", "--keys", (large.scratch / keys).string(),
                                        "_nomvw",     "0"};
    };
    double with_search = 0, without = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (bench::spawn_and_wait(args("search.keys")) != 0)
            state.SkipWithError("the search run failed");
        with_search += ms_since(start);
        start = std::chrono::steady_clock::now();
        if (bench::spawn_and_wait(args("plain.keys")) != 0)
            state.SkipWithError("the plain run failed");
        without += ms_since(start);
    }
    state.counters["run_with_search_ms"] =
        benchmark::Counter(with_search, benchmark::Counter::kAvgIterations);
    state.counters["run_without_ms"] =
        benchmark::Counter(without, benchmark::Counter::kAvgIterations);
    state.counters["search_ms"] =
        benchmark::Counter(with_search - without, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TextSearchThroughTheBinary)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_ChildListOfTheLargestChapter(benchmark::State& state) {
    auto& large = prepared();
    if (!large.built) return state.SkipWithError("the root could not be prepared");
    double build = 0, read = 0;
    std::size_t children = 0;
    for (auto _ : state) {
        write(large.root / "dat" / "code.esd", large.tree.records);
        write(large.root / "dat" / "code.esi", large.tree.lists);
        auto files = large.files();
        formats::NomenclatureFiles tree(files);
        tree.open(kPaths);
        formats::NomenclatureList list;
        auto start = std::chrono::steady_clock::now();
        if (tree.child_list(large.largest_chapter, 0, list) != formats::ListResult::ok)
            state.SkipWithError("the list was not built");
        build += ms_since(start);
        children = list.records.size();
        start = std::chrono::steady_clock::now();
        formats::NomenclatureFiles::Scanner scanner(tree);
        std::uint32_t levels = 0;
        while (auto r = scanner.next()) levels += formats::record_level(*r);
        benchmark::DoNotOptimize(levels);
        read += ms_since(start);
    }
    state.counters["build_ms"] = benchmark::Counter(build, benchmark::Counter::kAvgIterations);
    state.counters["sequential_read_ms"] =
        benchmark::Counter(read, benchmark::Counter::kAvgIterations);
    state.counters["children"] = static_cast<double>(children);
}
BENCHMARK(BM_ChildListOfTheLargestChapter)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

void BM_FindEveryCode(benchmark::State& state) {
    auto& large = prepared();
    if (!large.built) return state.SkipWithError("the root could not be prepared");
    double find = 0, read = 0;
    for (auto _ : state) {
        auto files = large.files();
        formats::RateBase base(files);
        auto start = std::chrono::steady_clock::now();
        for (const auto& rate : large.tariff.rates)
            if (base.find_code(rate.code) == formats::kNotFoundRecord)
                state.SkipWithError("a code was not found");
        find += ms_since(start);
        start = std::chrono::steady_clock::now();
        auto opened = files.open("dat\\base12.dat", dos::OpenMode::read);
        std::array<std::uint8_t, formats::rate::kRecordSize> record{};
        std::uint32_t sum = 0;
        for (std::size_t n = 0; n < large.tariff.rates.size(); ++n) {
            files.read(opened.value, record);
            sum += record[0];
        }
        files.close(opened.value);
        benchmark::DoNotOptimize(sum);
        read += ms_since(start);
    }
    const double codes = static_cast<double>(large.tariff.rates.size());
    state.counters["codes"] = codes;
    state.counters["find_all_ms"] = benchmark::Counter(find, benchmark::Counter::kAvgIterations);
    state.counters["find_one_us"] =
        benchmark::Counter(find * 1000 / codes, benchmark::Counter::kAvgIterations);
    state.counters["sequential_read_ms"] =
        benchmark::Counter(read, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindEveryCode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
