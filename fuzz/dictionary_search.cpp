// The record editor's search and the one-buffer reading of the chooser and the record editor
// over a dictionary file as read from disk: the first part of the input is the search text, the
// rest the dictionary's stored bytes. A hit must be a live record whose data holds the text, and
// no earlier live record may hold it; the record set must hold what the record reader reads.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "formats/dictionary_file.hpp"
#include "formats/dictionary_search.hpp"
#include "scratch_root.hpp"

using namespace gtd::formats;

namespace {

bool holds(std::span<const std::uint8_t> record, std::vector<std::uint8_t> text) {
    std::vector<std::uint8_t> data(record.begin() + 1, record.end());
    fold_case_blind(data);
    fold_case_blind(text);
    return std::search(data.begin(), data.end(), text.begin(), text.end()) != data.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = scratch::parts({data, size}, 2);
    const std::vector<std::uint8_t> text(
        parts[0].begin(), parts[0].begin() + std::min<std::size_t>(parts[0].size(), 20));
    scratch::put("x.dat", parts[1]);
    auto files = scratch::files();
    auto opened = DictionaryFile::open(files, "dat\\x.dat", gtd::dos::OpenMode::read);
    if (!opened.ok()) return 0;
    DictionaryFile* file = &opened.value;
    const auto found = find_live_record_holding(files, file->handle(), file->header(), text);
    const auto records = file->live_records();
    if (!records) return 0;
    const auto set = file->live_record_set();
    if (!set || set->size() != records->size()) __builtin_trap();
    for (std::size_t i = 0; i < set->size(); ++i)
        if ((*set)[i].number != (*records)[i].number ||
            !std::equal((*set)[i].bytes.begin(), (*set)[i].bytes.end(), (*records)[i].bytes.begin(),
                        (*records)[i].bytes.end()))
            __builtin_trap();
    std::optional<std::uint32_t> expected;
    if (!text.empty())
        for (const auto& record : *records)
            if (holds(record.bytes, text)) {
                expected = record.number;
                break;
            }
    if (found != expected) __builtin_trap();
    return 0;
}
