// The goods archive of the large installation (dat\old.dat, 20,000 records), each figure beside
// reading the same file whole in the same run:
// * browsing it as code selection's F2 does: every record read, its code taken into the list,
//   the list ordered by code, the chooser's first screen drawn; budget within 3 times the read;
// * the offer for a chosen code (the code with the most records): every record read, those of
//   the code kept and ordered, the question answered yes, the first screen drawn; budget
//   within 3 times the read;
// * adding a record as the declaration editor does when box 31 is left: every stored record
//   compared with the new one, then the new one appended (on a scratch copy of the archive);
//   budget within 2 times the read (one pass over the file and one record written).
// The chooser runs on the scripted host of the tests, which orders lists with the suite's own
// host ordering. The archive's texts say nothing of speed: the budgets are what a user would
// find fast for a program that reads the file once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "formats/goods_archive.hpp"
#include "formats/goods_code.hpp"
#include "formats/scramble.hpp"
#include "gtd_run.hpp"
#include "plain_read.hpp"
#include "programs/tarsel/archive_chooser.hpp"
#include "shell/entry_sort.hpp"
#include "support/fake_host.hpp"
#include "tariff_generator.hpp"

namespace {

namespace fs = std::filesystem;
using namespace gtd;
namespace archive = formats::goods_archive;

constexpr double kOpenBudget = 3, kAddBudget = 2;
constexpr int kRuns = 9;

fs::path archive_file(const fs::path& root) {
    return root / "dat" / "old.dat";
}

std::vector<char> whole_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes(fs::file_size(file));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

double read_ms(const fs::path& file) {
    return bench::median_ms(kRuns, [&] { benchmark::DoNotOptimize(bench::plain_read(file)); });
}

// The scripted host of the tests, ordering lists as the host of the suite does (its sort is
// part of the figure).
struct BenchHost : test::FakeHost {
    using FakeHost::FakeHost;
    void sort(std::uint16_t segment, std::uint16_t count, std::uint16_t paragraphs_each,
              std::uint16_t key_offset) override {
        sorts.push_back(Sort{segment, count, paragraphs_each, key_offset});
        const std::size_t size = std::size_t{paragraphs_each} * 16;
        shell::sort_entries(
            dos().arena.bytes(FarPtr{segment, 0}, static_cast<std::uint32_t>(size * count)), size,
            key_offset);
    }
};

// The chooser as code selection opens it, on that host over the installation: `step`
// opens it (the question answered yes when `asked`), Esc leaves it. The entries listed.
std::uint16_t chooser_run(BenchHost& host, const std::function<bool(tariff::TarselSession&)>& step,
                          bool asked) {
    tariff::TarselSession s{host, {}, {}, formats::RateBase(host.dos().files)};
    if (asked) host.queue_answer(answer::yes);
    host.queue_key(key::Esc);
    host.sorts.clear();
    step(s);
    return host.sorts.empty() ? 0 : host.sorts.back().count;
}

void BM_BrowseTheArchive(benchmark::State& state) {
    auto root = bench::large_root();
    if (!root) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    BenchHost host(*root);
    std::uint16_t listed = 0;
    for (auto _ : state) {
        const double browse = bench::median_ms(
            kRuns, [&] { listed = chooser_run(host, tariff::browse_archive, false); });
        if (listed != bench::large_sizes().archive_records)
            return state.SkipWithError("the archive does not list every record");
        bench::report(state, browse, read_ms(archive_file(*root)), kOpenBudget);
    }
}
BENCHMARK(BM_BrowseTheArchive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_OfferForACode(benchmark::State& state) {
    auto root = bench::large_root();
    if (!root) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    // The code with the most records, found by a plain pass over the file.
    auto bytes = whole_file(archive_file(*root));
    std::map<std::vector<std::uint8_t>, std::uint16_t> per_code;
    for (std::size_t at = 0; at + archive::kRecordSize <= bytes.size();
         at += archive::kRecordSize) {
        std::vector<std::uint8_t> shown(
            bytes.begin() + static_cast<std::ptrdiff_t>(at + archive::kCode.offset),
            bytes.begin() +
                static_cast<std::ptrdiff_t>(at + archive::kCode.offset + archive::kCode.width));
        formats::descramble(shown);
        ++per_code[shown];
    }
    const auto most =
        std::max_element(per_code.begin(), per_code.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto code = formats::code_of_display(most->first);
    BenchHost host(*root);
    std::uint16_t listed = 0;
    for (auto _ : state) {
        const double offer = bench::median_ms(kRuns, [&] {
            listed = chooser_run(
                host, [&](tariff::TarselSession& s) { return tariff::offer_archive(s, code); },
                true);
        });
        if (listed != most->second)
            return state.SkipWithError("the offer missed records of the code");
        state.counters["entries"] = listed;
        bench::report(state, offer, read_ms(archive_file(*root)), kOpenBudget);
    }
}
BENCHMARK(BM_OfferForACode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_AddARecord(benchmark::State& state) {
    auto large = bench::large_root();
    if (!large) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    std::string pattern = (fs::temp_directory_path() / "gtd-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return state.SkipWithError("no scratch folder");
    const fs::path scratch = pattern;
    fs::create_directories(scratch / "dat");
    dos::Files files(dos::DriveMap{scratch, scratch / "a", scratch / "b", 2});
    // A goods item's record that no stored one matches: the last record with a new description.
    auto bytes = whole_file(archive_file(*large));
    archive::Record added;
    std::copy_n(bytes.end() - archive::kRecordSize, archive::kRecordSize, added.begin());
    formats::descramble(added);
    const auto text = cp866::encode("Новый товар, впервые в архиве");
    std::fill_n(added.begin(), archive::kDescription.width, ' ');
    std::copy(text.begin(), text.end(), added.begin());
    bool kept = true;
    std::uintmax_t size = 0;
    for (auto _ : state) {
        std::vector<double> times;
        for (int run = 0; run < bench::repeats(kRuns); ++run) {
            fs::copy_file(archive_file(*large), archive_file(scratch),
                          fs::copy_options::overwrite_existing);
            const auto start = std::chrono::steady_clock::now();
            kept = archive::append_new(files, added) == archive::Appended::kept && kept;
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            size = fs::file_size(archive_file(scratch));
        }
        std::sort(times.begin(), times.end());
        if (!kept || size != (bench::large_sizes().archive_records + 1) * archive::kRecordSize)
            state.SkipWithError("the record was not appended");
        else
            bench::report(state, times[times.size() / 2], read_ms(archive_file(*large)),
                          kAddBudget);
    }
    fs::remove_all(scratch);
}
BENCHMARK(BM_AddARecord)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
