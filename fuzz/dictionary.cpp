// Dictionaries and their description files as read from the root through the DOS file API:
// the input is the description (after a 16-bit length) and the dictionary file as stored. Any
// bytes give a description, a refused file, or records that lie inside the file; a file that
// opens takes a rewrite, an append, a delete and a compaction without a fault.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "formats/dictionary_description.hpp"
#include "formats/dictionary_file.hpp"
#include "formats/dictionary_format.hpp"
#include "scratch_root.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto files = scratch::files();
    const auto parts = scratch::parts({data, size}, 2);
    scratch::put("x.ddf", parts[0]);
    scratch::put("x.dat", parts[1]);

    const auto description = read_description(files, "dat\\x.dat");
    for (std::size_t field = 0; field <= kFieldLinkCount + 1; ++field)
        (void)description.lookup_path(description.link(field));
    (void)build_description(description);

    auto opened = DictionaryFile::open(files, "dat\\x.dat");
    if (!opened.ok()) return 0;
    DictionaryFile* file = &opened.value;
    const DictionaryHeader header = file->header();
    auto records = file->live_records();
    if (!records) return 0;
    if (records->size() > header.live_count) __builtin_trap();
    for (const auto& record : *records) {
        if (!record.live() || record.bytes.size() != header.record_size()) __builtin_trap();
        for (std::size_t field = 0; field <= header.fields.size() + 1; ++field) {
            const auto text = field_text(header, record.bytes, field);
            (void)starts_with_case_blind(text, field_text(header, records->front().bytes, 1));
        }
    }
    if (const auto set = file->live_record_set(); set && set->size() != records->size())
        __builtin_trap();
    sort_by_key(header, *records);
    (void)file->read(header.live_count);
    (void)header.serialise();
    if (!records->empty()) {
        const auto& first = records->front();
        const std::span<const std::uint8_t> fields = std::span(first.bytes).subspan(1);
        (void)file->rewrite(first.number, fields);
        if (const auto added = file->append(fields); added.ok()) (void)file->remove(added.value);
    }
    (void)file->compact();
    return 0;
}
