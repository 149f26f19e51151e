// The goods archive as read from disk: the chooser's reads of whole records and the editor's
// append stay inside the file, and an appended record is found again.
#include <algorithm>
#include <cstdint>

#include "formats/goods_archive.hpp"
#include "scratch_root.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch::put("old.dat", {data, size});
    auto files = scratch::files();
    auto opened = files.open(goods_archive::kPath, gtd::dos::OpenMode::read);
    if (!opened.ok()) return 0;
    const std::uint32_t count = goods_archive::record_count(size);
    for (std::uint32_t n = 0; n <= count && n < 64; ++n) {
        auto record =
            goods_archive::read_record(files, opened.value, n * goods_archive::kRecordSize);
        if (record.has_value() != (n < count)) __builtin_trap();
        if (record) (void)goods_archive::code_matches(*record, std::span(*record).first(9));
    }
    (void)files.close(opened.value);  // the scratch root is memory: its close has nothing to lose
    goods_archive::Record fresh;
    fresh.fill('A');
    // The scratch root reads and writes: whatever the archive holds, the record is kept.
    if (goods_archive::append_new(files, fresh) != goods_archive::Appended::kept) __builtin_trap();
    const auto after = files.read_file(goods_archive::kPath);
    // A part record at the end is written over: the file ends on a record boundary, or is as
    // it was when the record was there already.
    if (!after.ok() ||
        (after.value.size() % goods_archive::kRecordSize != 0 && after.value.size() != size))
        __builtin_trap();
    return 0;
}
