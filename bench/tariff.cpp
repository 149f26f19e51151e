// The tariff of the large installation ($GTD_LARGE_ROOT: the full-size nomenclature of 15,485
// records with its rate base, bench/tariff_generator.hpp), each figure beside its baseline in
// the same run:
// * the text search over every record (a string found nowhere), in-process, beside `grep -c`
//   over the same descrambled text; budget within 2 times grep;
// * the same search through the binary (`_nomvw`, F7, with the progress line and the keyboard
//   poll before each record): the headless run with the search less the same run without it,
//   beside the same `grep -c`; budget within 2 times grep;
// * the first descent into the largest chapter (84), which builds its child list by reading
//   the whole nomenclature file, on a scratch copy of the untouched files, beside one plain
//   read of the same file; budget within 3 times the read (one pass and two small writes);
// * Find code for every code of the rate base beside the same work done with plain system
//   calls (open, the code's heading read in one call and searched, close); budget within 2
//   times those calls.
// The tariff's texts say nothing of speed beyond which reads are made: the budgets are what a
// user would find fast, each a plain tool or the plain calls doing the same work.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/nomenclature_files.hpp"
#include "formats/rate_base.hpp"
#include "formats/scramble.hpp"
#include "gtd_run.hpp"
#include "plain_read.hpp"
#include "tariff_generator.hpp"
#include "tariff_tree/text_scan.hpp"

namespace {

namespace fs = std::filesystem;
using namespace gtd;

constexpr const char* kNeedle = "нет такого текста";
constexpr double kSearchBudget = 2, kChildListBudget = 3, kFindBudget = 2;
const formats::NomenclaturePaths kPaths{"dat\\code.esd", "dat\\code.esm", "dat\\code.esi"};

dos::Files files_of(const fs::path& root) {
    return dos::Files(dos::DriveMap{root, root / "host" / "a", root / "host" / "b", 2});
}

std::vector<char> whole_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes(fs::file_size(file));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// What the figures need beside the large installation: the descrambled text and the needle
// for grep, the key scripts, the tariff as generated (its codes, the untouched nomenclature).
struct Prepared {
    Prepared() {
        std::string pattern = (fs::temp_directory_path() / "gtd-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        scratch = pattern;
        auto root = bench::large_root();
        if (!root) return;
        large = *root;
        const auto text = whole_file(large / "dat" / "code.esm");
        write(scratch / "plain.esm",
              formats::descrambled(
                  std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
        write(scratch / "needle.txt", cp866::encode(kNeedle));
        std::ofstream(scratch / "search.keys") << "F7 \"" << kNeedle << "\" Enter Down F10\n";
        std::ofstream(scratch / "plain.keys") << "Down F10\n";
        tariff = bench::large_tariff();
        for (std::size_t i = 0; i < tariff.nodes.size(); ++i)
            if (tariff.nodes[i].level == 1 && tariff.nodes[i].code[0] == '8' &&
                tariff.nodes[i].code[1] == '4')
                largest_chapter = static_cast<std::uint32_t>(i + 1);
    }
    ~Prepared() { fs::remove_all(scratch); }
    bool ready() const { return !large.empty(); }
    fs::path scratch, large;
    bench::LargeTariff tariff;
    std::uint32_t largest_chapter = 0;
};

Prepared& prepared() {
    static Prepared p;
    return p;
}

double grep_ms(const Prepared& p) {
    return bench::median_ms(9, [&] {
        bench::spawn_and_wait({"/bin/grep", "-c", "-f", (p.scratch / "needle.txt").string(),
                               (p.scratch / "plain.esm").string()});
    });
}

void BM_TextSearch(benchmark::State& state) {
    auto& p = prepared();
    if (!p.ready()) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    const auto needle = tariff::folded_needle(cp866::encode(kNeedle));
    auto files = files_of(p.large);
    bool whole = true;
    for (auto _ : state) {
        const double search = bench::median_ms(9, [&] {
            formats::NomenclatureFiles tree(files);
            tree.open(kPaths);
            formats::NomenclatureFiles::Scanner scanner(tree);
            auto hit =
                tariff::scan_for_text(tree, scanner, needle, [](std::uint64_t) { return true; });
            whole = whole && !hit && scanner.number() == bench::kFullSizeRecords;
        });
        if (!whole) return state.SkipWithError("the scan did not read every record");
        bench::report(state, search, grep_ms(p), kSearchBudget);
    }
}
BENCHMARK(BM_TextSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_TextSearchThroughTheBinary(benchmark::State& state) {
    auto& p = prepared();
    if (!p.ready()) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    auto run = [&](const char* keys) {
        return bench::median_ms(7, [&] {
            if (bench::spawn_and_wait({GTD_BINARY, "--root", p.large.string(), "--headless",
                                       "--keys", (p.scratch / keys).string(), "_nomvw", "0"}) != 0)
                state.SkipWithError("a run of _nomvw failed");
        });
    };
    for (auto _ : state) {
        const double with_search = run("search.keys"), without = run("plain.keys");
        state.counters["run_without_ms"] = without;
        bench::report(state, with_search - without, grep_ms(p), kSearchBudget);
    }
}
BENCHMARK(BM_TextSearchThroughTheBinary)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_ChildListOfTheLargestChapter(benchmark::State& state) {
    auto& p = prepared();
    if (!p.ready()) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    // The untouched files of the generator in a scratch root: the build writes them.
    const fs::path root = p.scratch / "root";
    fs::create_directories(root / "dat");
    auto files = files_of(root);
    if (auto written = mkroot::write_tariff(files, p.tariff.nodes, p.tariff.rates); !written.ok())
        return state.SkipWithError(written.error.text().c_str());
    // What the build changes, put back before each build: the chapter's record (its list
    // offset) and the list file's length. Only those bytes are written, so the next build
    // does not wait for the disk to take a rewritten file.
    const auto records = whole_file(root / "dat" / "code.esd");
    const std::size_t at = (p.largest_chapter - 1) * formats::kNomenclatureRecordSize;
    const std::vector<char> chapter(
        records.begin() + static_cast<std::ptrdiff_t>(at),
        records.begin() + static_cast<std::ptrdiff_t>(at + formats::kNomenclatureRecordSize));
    const auto lists_size = fs::file_size(root / "dat" / "code.esi");
    auto restore = [&] {
        std::fstream out(root / "dat" / "code.esd",
                         std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(static_cast<std::streamoff>(at));
        out.write(chapter.data(), static_cast<std::streamsize>(chapter.size()));
        out.close();
        fs::resize_file(root / "dat" / "code.esi", lists_size);
    };
    std::size_t children = 0;
    for (auto _ : state) {
        std::vector<double> times;
        for (int run = 0; run < 21; ++run) {
            restore();
            formats::NomenclatureFiles tree(files);
            tree.open(kPaths);
            formats::NomenclatureList list;
            const auto start = std::chrono::steady_clock::now();
            if (tree.child_list(p.largest_chapter, 0, list) != formats::ListResult::ok)
                state.SkipWithError("the list was not built");
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            children = list.records.size();
        }
        std::sort(times.begin(), times.end());
        const double read = bench::median_ms(
            21, [&] { benchmark::DoNotOptimize(bench::plain_read(root / "dat" / "code.esd")); });
        // The chapter's headings, as generated.
        std::size_t headings = 0;
        for (const auto& node : p.tariff.nodes)
            headings += node.level == 2 && node.code[0] == '8' && node.code[1] == '4';
        if (children != headings) return state.SkipWithError("the list misses headings");
        state.counters["children"] = static_cast<double>(children);
        bench::report(state, times[times.size() / 2], read, kChildListBudget);
    }
}
BENCHMARK(BM_ChildListOfTheLargestChapter)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Find code's work with plain system calls: the heading's range from the index, then the file
// opened, the range read in one call and searched for the packed code, the file closed.
std::uint32_t plain_find_all(const fs::path& large, const bench::LargeTariff& tariff) {
    const auto index = whole_file(large / "dat" / "base13.dat");
    const std::string path = (large / "dat" / "base12.dat").string();
    const auto word = [](const std::vector<char>& bytes, std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                          static_cast<std::uint8_t>(bytes[at + 1]) << 8);
    };
    std::vector<char> header(formats::rate::kHeaderSize);
    std::ifstream(path, std::ios::binary).read(header.data(), 4);
    const std::size_t size = word(header, 0), count = word(header, 2);
    std::vector<std::uint8_t> range;
    std::uint32_t found = 0;
    for (const auto& rate : tariff.rates) {
        const auto packed = formats::pack_code(rate.code);
        const std::uint16_t heading = static_cast<std::uint16_t>(packed[0] | packed[1] << 8);
        std::size_t entry = 0;
        while (entry + 4 <= index.size() && word(index, entry) != heading) entry += 4;
        if (entry + 4 > index.size()) continue;
        const std::size_t first = word(index, entry + 2);
        const std::size_t last = entry + 8 <= index.size() ? word(index, entry + 6) : count;
        range.resize((last - first + 1) * size);
        const int fd = ::open(path.c_str(), O_RDONLY);
        const auto got =
            ::pread(fd, range.data(), range.size(),
                    static_cast<off_t>(formats::rate::kHeaderSize + (first - 1) * size));
        ::close(fd);
        for (std::size_t at = 0;
             at + formats::rate::kRecordSize <= std::size_t(std::max<ssize_t>(got, 0)); at += size)
            if (std::equal(packed.begin(), packed.end(),
                           range.begin() + static_cast<std::ptrdiff_t>(at))) {
                ++found;
                break;
            }
    }
    return found;
}

void BM_FindEveryCode(benchmark::State& state) {
    auto& p = prepared();
    if (!p.ready()) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    auto files = files_of(p.large);
    bool all = true;
    std::uint32_t plain_found = 0;
    for (auto _ : state) {
        const double find = bench::median_ms(5, [&] {
            formats::RateBase base(files);
            for (const auto& rate : p.tariff.rates)
                all = all && base.find_code(rate.code) != formats::kNotFoundRecord;
        });
        const double plain =
            bench::median_ms(5, [&] { plain_found = plain_find_all(p.large, p.tariff); });
        if (!all || plain_found != p.tariff.rates.size())
            return state.SkipWithError("a code of the rate base was not found");
        const double codes = static_cast<double>(p.tariff.rates.size());
        state.counters["codes"] = codes;
        state.counters["find_one_us"] = find * 1000 / codes;
        bench::report(state, find, plain, kFindBudget);
    }
}
BENCHMARK(BM_FindEveryCode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
