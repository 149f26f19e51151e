// The nomenclature, text and list files as read from disk: records, descriptions, lists and
// list building stay inside the files whatever their bytes.
#include <algorithm>
#include <cstdint>

#include "formats/nomenclature_files.hpp"
#include "scratch_root.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first two parts each follow a 16-bit length, low byte first, and the third takes the
    // rest: 02 00 AA BB 01 00 CC DD splits into AA BB, CC and DD.
    const auto p = scratch::parts({data, size}, 3);
    scratch::put("code.esd", p[0]);
    scratch::put("code.esm", p[1]);
    scratch::put("code.esi", p[2]);
    auto files = scratch::files();
    NomenclatureFiles n(files);
    // Refusing the files is a valid outcome, so the traps below hold only for a set that opened.
    if (n.open({"dat\\code.esd", "dat\\code.esm", "dat\\code.esi"}) !=
        NomenclatureFiles::Opened::ok)
        return 0;
    NomenclatureList list;
    if (n.read_list(0, list) == ListResult::ok &&
        list.records.size() > nomenclature::kMaxListEntries)
        __builtin_trap();
    // Record numbers start at 1; the cap of 8 bounds the work for one input.
    for (std::uint32_t r = 1; r <= std::min<std::uint32_t>(n.record_count(), 8); ++r) {
        auto record = n.read_record(r);
        // Every number up to record_count() must be readable, so an empty result here is a
        // failure.
        if (!record) __builtin_trap();
        for (const auto& line : n.description(*record))
            if (line.size() > nomenclature::kLineWidth) __builtin_trap();
        if (n.stored_search_text(*record).size() > nomenclature::kSearchBlockSize) __builtin_trap();
        NomenclatureList children;
        if (n.child_list(r, 0, children) == ListResult::ok)
            for (std::uint32_t c : children.records)
                if (c == 0 || c > n.record_count()) __builtin_trap();
    }
    NomenclatureFiles::Scanner scan(n);
    while (scan.next()) {
    }
    // Once next() has returned false, number() must equal the record count.
    if (scan.number() != n.record_count()) __builtin_trap();
    return 0;
}
