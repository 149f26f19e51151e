// Archive transfer of 1,000 declarations of the large installation from doc to arc, file by
// file as the archive program moves them, beside one `cp` of the same files. Budget: within 5
// times the copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "docs/archiv_transfer.hpp"
#include "formats/declaration_file.hpp"
#include "gtd_run.hpp"

namespace {

namespace fs = std::filesystem;
using namespace gtd;

constexpr std::uint16_t kDeclarations = 1000;
constexpr double kBudget = 5;

void BM_Transfer1000Declarations(benchmark::State& state) {
    auto large = bench::large_root();
    if (!large) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    bench::ScratchRoot dir;
    if (!dir.built) return state.SkipWithError("gtd --new-root failed");
    dos::Files files(dos::DriveMap{dir.root, dir.root / "host/a", dir.root / "host/b", 2});
    std::vector<std::string> copy_args = {"cp"};
    for (std::uint16_t n = 1; n <= kDeclarations; ++n)
        copy_args.push_back((*large / formats::declaration_path(n).replace(3, 1, "/")).string());
    copy_args.push_back((dir.scratch / "copies").string());
    fs::create_directories(dir.scratch / "copies");

    constexpr int kRounds = 3;
    bool moved = true;
    std::vector<double> transfers, copies;
    for (auto _ : state)
        for (int round = 0; round < kRounds; ++round) {
            for (auto& entry : fs::directory_iterator(dir.root / "arc")) fs::remove(entry.path());
            for (std::uint16_t n = 1; n <= kDeclarations; ++n) {
                auto name = formats::declaration_path(n).replace(3, 1, "/");
                fs::copy_file(*large / name, dir.root / name, fs::copy_options::overwrite_existing);
            }
            transfers.push_back(bench::median_ms(1, [&] {
                for (std::uint16_t n = 1; n <= kDeclarations; ++n) {
                    std::string source = formats::declaration_path(n), target = source;
                    target.replace(0, 3, "arc");
                    moved = moved && docs::move_declaration_file(files, source, target) == 0;
                }
            }));
            copies.push_back(bench::median_ms(
                1, [&] { moved = moved && bench::spawn_and_wait(copy_args) == 0; }));
        }
    std::sort(transfers.begin(), transfers.end());
    std::sort(copies.begin(), copies.end());
    const double transfer = transfers[kRounds / 2], copy = copies[kRounds / 2];
    if (!moved) return state.SkipWithError("a declaration was not moved");
    bench::report(state, transfer, copy, kBudget);
}
BENCHMARK(BM_Transfer1000Declarations)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
