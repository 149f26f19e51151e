// dBASE table headers as found on a diskette: the check never reads past the bytes, a header
// it passes has a record length that covers its columns, and appending to such a file through
// the DOS file API neither faults nor passes a table whose end mark is not where it says.
#include <cstdint>

#include "formats/dbase_append.hpp"
#include "formats/dbase_table.hpp"
#include "scratch_root.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto h = check_dbase_header(bytes)) {
        std::size_t widths = 1;
        for (const auto& c : dbase_columns(bytes)) widths += c.length;
        if (widths != h->record_length || h->header_length > size) __builtin_trap();
    }
    static gtd::dos::Files files = scratch::files();
    scratch::put_file("a", "dekl.dbf", bytes);
    auto handle = files.open("a:\\dekl.dbf", gtd::dos::OpenMode::read_write);
    if (!handle.ok()) return 0;
    DbaseAppender table(files, handle.value);
    if (table.check() == DbaseFault::none) {
        const auto h = check_dbase_header(bytes);
        if (!h || h->end_offset() >= size || data[h->end_offset()] != kDbaseFileEnd)
            __builtin_trap();
        const std::vector<std::uint8_t> row(table.record_length(), ' ');
        table.append(row);
    }
    table.finish(dbase_date(1996, 1, 1));
    (void)files.close(handle.value);  // the scratch root is memory: its close has nothing to lose
    return 0;
}
