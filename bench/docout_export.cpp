// The export of 1,000 declarations to drive A (docout's writing: the transfer file and both
// dBASE tables, each declaration's rows appended with the table checked on opening), beside
// `cat` of the same declaration files into one file on the same drive, in the same run.
// Reported: the export's median time, with cat's as the baseline; goal: within 3 times cat.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/declaration_file.hpp"
#include "gtd_run.hpp"
#include "programs/docout/docout.hpp"
#include "support/fake_host.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kDeclarations = 1000;
constexpr double kGoalRatio = 3;

// A demo root whose doc holds 1,000 declarations: the samples, copied round.
struct ExportRoot : gtd::bench::ScratchRoot {
    ExportRoot() {
        if (!built) return;
        std::vector<std::vector<char>> samples;
        for (const auto& e : fs::directory_iterator(root / "doc")) {
            if (e.path().extension() != ".imd") continue;
            std::ifstream in(e.path(), std::ios::binary);
            samples.emplace_back(std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>());
            fs::remove(e.path());
        }
        if (samples.empty()) {
            built = false;
            return;
        }
        for (std::uint16_t n = 1; n <= kDeclarations; ++n) {
            const auto path = root / gtd::formats::declaration_path(n).replace(3, 1, "/");
            const auto& bytes = samples[n % samples.size()];
            std::ofstream(path, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            files.push_back(path.string());
            numbers.push_back(n);
        }
        fs::create_directories(root / "host" / "a");
    }
    std::vector<std::string> files;
    std::vector<std::uint16_t> numbers;
};

ExportRoot& prepared() {
    static ExportRoot root;
    return root;
}

// `cat FILES... > out` without a shell.
void run_cat(const ExportRoot& r) {
    std::vector<std::string> args{"/bin/cat"};
    args.insert(args.end(), r.files.begin(), r.files.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto out = (r.root / "host" / "a" / "cat.out").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
}

void BM_ExportBesideCat(benchmark::State& state) {
    auto& r = prepared();
    if (!r.built) {
        state.SkipWithError("the demo root could not be built");
        return;
    }
    gtd::test::FakeHost host(r.root);
    constexpr int kRuns = 5;
    bool stopped = false;
    for (auto _ : state) {
        const double exporting = gtd::bench::median_ms(kRuns, [&] {
            stopped = stopped || gtd::docs::export_declarations(host, 'A', r.numbers).has_value();
        });
        const double cat = gtd::bench::median_ms(kRuns, [&] { run_cat(r); });
        if (stopped) {
            state.SkipWithError("the export stopped");
            return;
        }
        gtd::bench::report(state, exporting, cat, kGoalRatio);
    }
}
BENCHMARK(BM_ExportBesideCat)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
