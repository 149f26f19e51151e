// Archive transfer of declarations of the large installation from doc to arc as the archive
// program moves them (in runs of the 128 one list can mark, each run one group commit),
// beside three baselines:
// * one `cp` of the same 1,000 files into an empty folder. Budget: within 5 times the copy;
//   cp flushes nothing;
// * one `cp` of the 128 files of one run followed by one `sync`: what the least a durable
//   copy of them costs from the command line. Budget: within 2 times that;
// * the least durable move done by hand with plain system calls, one file at a time (copy
//   beside the target, flush it, rename, flush the folder, delete the source). Budget: within
//   1.2 times that.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/declaration_file.hpp"
#include "gtd_run.hpp"
#include "programs/archiv/transfer.hpp"

namespace {

namespace fs = std::filesystem;
using namespace gtd;

constexpr std::uint16_t kDeclarations = 1000;
// The selection list of one run of the archive program.
constexpr std::uint16_t kOneRun = 128;
constexpr double kBesideCopy = 5;
constexpr double kBesideCopyAndSync = 2;
constexpr double kBesideDurableMove = 1.2;
constexpr int kRounds = 3;

// Moves from to the folder to, durably: the copy is flushed under a temporary name, renamed,
// the folder flushed, and only then the source deleted.
bool durable_move(const fs::path& from, const fs::path& to) {
    const fs::path temporary = to.parent_path() / (".new-" + to.filename().string());
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat about {};
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool done =
        out >= 0 && ::fstat(in, &about) == 0 &&
        ::sendfile(out, in, nullptr, static_cast<std::size_t>(about.st_size)) == about.st_size &&
        ::fsync(out) == 0;
    ::close(in);
    if (out >= 0) ::close(out);
    done = done && ::rename(temporary.c_str(), to.c_str()) == 0;
    const int folder = ::open(to.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    done = done && folder >= 0 && ::fsync(folder) == 0;
    if (folder >= 0) ::close(folder);
    return done && ::unlink(from.c_str()) == 0;
}

enum class Baseline { copy, copy_and_sync, durable_move };

// Declarations first..last moved in runs of one list each, as archiv moves them.
bool transfer(dos::Files& files, std::uint16_t last) {
    bool moved = true;
    for (std::uint16_t first = 1; first <= last; first += kOneRun) {
        std::vector<docs::DeclarationMove> moves;
        for (std::uint16_t n = first; n <= last && n < first + kOneRun; ++n) {
            std::string source = formats::declaration_path(n), target = source;
            target.replace(0, 3, "arc");
            moves.push_back({source, target});
        }
        for (auto e : docs::move_declaration_files(files, moves))
            moved = moved && e == dos::error::none;
    }
    return moved;
}

void transfer_beside(benchmark::State& state, Baseline baseline, double budget) {
    const std::uint16_t count = baseline == Baseline::copy_and_sync ? kOneRun : kDeclarations;
    auto large = bench::large_root();
    if (!large) return state.SkipWithError("no large installation in GTD_LARGE_ROOT");
    bench::ScratchRoot dir;
    if (!dir.built) return state.SkipWithError("gtd --new-root failed");
    dos::Files files(dos::DriveMap{dir.root, dir.root / "host/a", dir.root / "host/b", 2});
    std::vector<std::string> copy_args = {"cp"};
    for (std::uint16_t n = 1; n <= count; ++n)
        copy_args.push_back((*large / formats::declaration_path(n).replace(3, 1, "/")).string());
    copy_args.push_back((dir.scratch / "copies").string());
    fs::create_directories(dir.scratch / "copies");

    bool moved = true;
    std::vector<double> transfers, copies;
    for (auto _ : state)
        for (int round = 0; round < kRounds; ++round) {
            const auto refill = [&] {
                for (auto& entry : fs::directory_iterator(dir.root / "arc"))
                    fs::remove(entry.path());
                for (std::uint16_t n = 1; n <= count; ++n) {
                    auto name = formats::declaration_path(n).replace(3, 1, "/");
                    fs::copy_file(*large / name, dir.root / name,
                                  fs::copy_options::overwrite_existing);
                }
            };
            refill();
            // What earlier work left unwritten is no part of either figure.
            ::sync();
            transfers.push_back(
                bench::median_ms(1, [&] { moved = transfer(files, count) && moved; }));
            if (baseline != Baseline::durable_move) {
                for (auto& entry : fs::directory_iterator(dir.scratch / "copies"))
                    fs::remove(entry.path());
                ::sync();
                copies.push_back(bench::median_ms(1, [&] {
                    moved = moved && bench::spawn_and_wait(copy_args) == 0;
                    if (baseline == Baseline::copy_and_sync)
                        moved = moved && bench::spawn_and_wait({"sync"}) == 0;
                }));
                continue;
            }
            refill();
            ::sync();
            copies.push_back(bench::median_ms(1, [&] {
                for (std::uint16_t n = 1; n <= count; ++n) {
                    const fs::path name = formats::declaration_path(n).replace(3, 1, "/");
                    moved =
                        moved && durable_move(dir.root / name, dir.root / "arc" / name.filename());
                }
            }));
        }
    std::sort(transfers.begin(), transfers.end());
    std::sort(copies.begin(), copies.end());
    const double transfer = transfers[kRounds / 2], copy = copies[kRounds / 2];
    if (!moved) return state.SkipWithError("a declaration was not moved");
    bench::report(state, transfer, copy, budget);
}

void BM_Transfer1000Declarations(benchmark::State& state) {
    transfer_beside(state, Baseline::copy, kBesideCopy);
}
void BM_Transfer128DeclarationsBesideCopyAndSync(benchmark::State& state) {
    transfer_beside(state, Baseline::copy_and_sync, kBesideCopyAndSync);
}
void BM_Transfer1000DeclarationsBesideDurableMoves(benchmark::State& state) {
    transfer_beside(state, Baseline::durable_move, kBesideDurableMove);
}
BENCHMARK(BM_Transfer1000Declarations)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Transfer128DeclarationsBesideCopyAndSync)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_Transfer1000DeclarationsBesideDurableMoves)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
