// A 99-item declaration of the large installation opened as the loader opens it (read,
// descramble, CRC-32 check of every record, conversion of every record to the editor's layout)
// and saved as the editor saves it (seal, scramble, the safe replace), beside a copy of the same
// file (what `cp` does, in process). Budget: within 5 times the copy.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "docs/docld_conversion.hpp"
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
    }
    bench::ScratchRoot dir;
    std::uint16_t number = 0;
};

void BM_Open99ItemsAndSave(benchmark::State& state) {
    static LargeDeclaration d;
    if (d.number == 0) return state.SkipWithError("no 99-item declaration in GTD_LARGE_ROOT");
    dos::Files files(dos::DriveMap{d.dir.root, d.dir.root / "host/a", d.dir.root / "host/b", 2});
    const auto path = d.dir.root / "doc" / formats::declaration_path(d.number).substr(4);
    bool sound = true;
    double work = 0, copy = 0;
    for (auto _ : state) {
        work = bench::median_ms(kRuns, [&] {
            auto declaration = formats::read_declaration(files, d.number);
            sound = sound && declaration && declaration->items.size() == formats::kMaxGoodsItems &&
                    formats::records_sealed(declaration->header, declaration->items);
            if (!declaration) return;
            const auto type = formats::read_type_description(files, formats::kLayoutNumber);
            sound = sound && type;
            if (!type) return;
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
            sound = sound && formats::store_declaration(files, d.number, converted.header,
                                                        converted.items) == dos::error::none;
        });
        copy = bench::median_ms(kRuns, [&] {
            fs::copy_file(path, d.dir.scratch / "copy.imd", fs::copy_options::overwrite_existing);
        });
    }
    if (!sound) return state.SkipWithError("the declaration did not open or save whole");
    bench::report(state, work, copy, kBudget);
}
BENCHMARK(BM_Open99ItemsAndSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
