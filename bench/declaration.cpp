// A 99-item declaration of the large installation opened as the loader opens it (read,
// descramble, CRC-32 check of every record, conversion of every record to the editor's layout)
// and saved as the editor saves it (seal, scramble, the safe replace), beside a copy of the same
// file (what `cp` does, in process). Budget: within 5 times the copy.
// Beside the table's row, counters split the figure: `load_ms` (read, descramble, CRC check),
// `convert_ms` (layout read, conversion, sealing), `store_ms` (scramble and the safe replace),
// and `durable_copy_ms`, the copy made as durable as the save with the least system calls
// (a new file written, flushed, renamed over the old one, the folder flushed): what the
// durability alone costs. That copy also has a row of its own beside `cp`, without a budget,
// so that the table shows how much of the save's ratio the file system's flushes take.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "declaration_loader/conversion.hpp"
#include "formats/declaration_file.hpp"
#include "formats/declaration_form.hpp"
#include "formats/type_description.hpp"
#include "gtd_run.hpp"

namespace {

namespace fs = std::filesystem;
using namespace gtd;

constexpr double kBudget = 5;
constexpr int kRuns = 31;

// A declaration of the most goods items in the large installation, copied into a scratch root.
struct LargeDeclaration {
    LargeDeclaration() {
        auto large = bench::large_root();
        if (!large || !dir.built) return;
        for (const auto& entry : fs::directory_iterator(*large / "doc"))
            if (entry.file_size() == formats::declaration_file_size(formats::kMaxGoodsItems)) {
                number = static_cast<std::uint16_t>(std::stoi(entry.path().stem().string()));
                fs::copy_file(entry.path(), dir.root / "doc" / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
                break;
            }
        if (std::getenv("FULLDOC"))
            for (const auto& entry : fs::directory_iterator(*large / "doc"))
                if (!fs::exists(dir.root / "doc" / entry.path().filename()))
                    fs::create_hard_link(entry.path(), dir.root / "doc" / entry.path().filename());
    }
    bench::ScratchRoot dir;
    std::uint16_t number = 0;
};

// The file copied as `cp` does, then made durable as the safe replace makes a save: written to a
// new file, flushed, renamed over the copy, the folder flushed.
bool durable_copy(const fs::path& from, const fs::path& folder) {
    std::ifstream in(from, std::ios::binary);
    std::vector<char> bytes(fs::file_size(from));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const fs::path temporary = folder / "copy.new", target = folder / "copy.imd";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) return false;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool flushed = ::fsync(dir) == 0;
    ::close(dir);
    return flushed;
}

void BM_Open99ItemsAndSave(benchmark::State& state) {
    static LargeDeclaration d;
    if (d.number == 0) return state.SkipWithError("no 99-item declaration in GTD_LARGE_ROOT");
    dos::Files files(dos::DriveMap{d.dir.root, d.dir.root / "host/a", d.dir.root / "host/b", 2});
    const auto path = d.dir.root / "doc" / formats::declaration_path(d.number).substr(4);
    bool sound = true;
    double work = 0, copy = 0, durable = 0;
    std::vector<double> load, convert, store;
    // Milliseconds since `start`, and `start` moved on to now.
    const auto lap = [](std::chrono::steady_clock::time_point& start) {
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - start).count();
        start = now;
        return ms;
    };
    for (auto _ : state) {
        work = bench::median_ms(kRuns, [&] {
            auto start = std::chrono::steady_clock::now();
            auto read = formats::read_declaration(files, d.number);
            const formats::Declaration* declaration = read.ok() ? &read.value : nullptr;
            sound = sound && declaration && declaration->items.size() == formats::kMaxGoodsItems &&
                    formats::records_sealed(declaration->header, declaration->items);
            if (!declaration) return;
            load.push_back(lap(start));
            const auto read_type = formats::read_type_description(files, formats::kLayoutNumber);
            sound = sound && read_type.ok();
            if (!read_type.ok()) return;
            const formats::TypeDescription* type = &read_type.value;
            formats::Declaration converted;
            formats::blank_record(converted.header);
            docs::FieldConversion(*type, *type, formats::TypeRecord::header)
                .copy_fields(declaration->header, converted.header);
            const docs::FieldConversion goods(*type, *type, formats::TypeRecord::goods_item);
            converted.items.resize(declaration->items.size());
            for (std::size_t k = 0; k < converted.items.size(); ++k) {
                formats::blank_record(converted.items[k]);
                goods.copy_fields(declaration->items[k], converted.items[k]);
            }
            formats::seal_records(converted.header, converted.items);
            convert.push_back(lap(start));
            sound = sound && formats::store_declaration(files, d.number, converted.header,
                                                        converted.items) == dos::error::none;
            store.push_back(lap(start));
        });
        copy = bench::median_ms(kRuns, [&] {
            fs::copy_file(path, d.dir.scratch / "copy.imd", fs::copy_options::overwrite_existing);
        });
        durable =
            bench::median_ms(kRuns, [&] { sound = sound && durable_copy(path, d.dir.scratch); });
    }
    if (!sound) return state.SkipWithError("the declaration did not open or save whole");
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    state.counters["load_ms"] = median(load);
    state.counters["convert_ms"] = median(convert);
    state.counters["store_ms"] = median(store);
    state.counters["durable_copy_ms"] = durable;
    bench::report(state, work, copy, kBudget);
}
BENCHMARK(BM_Open99ItemsAndSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_DurableCopyBesideCp(benchmark::State& state) {
    static LargeDeclaration d;
    if (d.number == 0) return state.SkipWithError("no 99-item declaration in GTD_LARGE_ROOT");
    const auto path = d.dir.root / "doc" / formats::declaration_path(d.number).substr(4);
    bool sound = true;
    double durable = 0, copy = 0;
    for (auto _ : state) {
        durable =
            bench::median_ms(kRuns, [&] { sound = sound && durable_copy(path, d.dir.scratch); });
        copy = bench::median_ms(kRuns, [&] {
            fs::copy_file(path, d.dir.scratch / "copy.imd", fs::copy_options::overwrite_existing);
        });
    }
    if (!sound) return state.SkipWithError("the durable copy failed");
    bench::report(state, durable, copy, std::nullopt);
}
BENCHMARK(BM_DurableCopyBesideCp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
