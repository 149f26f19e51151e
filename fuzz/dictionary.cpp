// Dictionary files and their description files as read from disk.
#include <cstdint>
#include <vector>

#include "formats/dictionary_description.hpp"
#include "formats/dictionary_format.hpp"
#include "formats/scramble.hpp"

using namespace gtd::formats;

// Runs each input through two readers: the stored bytes as a description file, and their
// descrambled copy as a dictionary file. A parsed description is asked for its links and built
// back. For each header that parses, the live records are listed, checked, read field by field and
// sorted. It traps on too many records, a dead one or a wrong record length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> raw(data, size);
    const std::vector<std::uint8_t> plain = descrambled(raw);

    // The description file is not scrambled.
    const auto description = parse_description(raw);
    // Runs past kFieldLinkCount, so link() must also stand a field number outside its range.
    for (std::size_t field = 0; field <= kFieldLinkCount + 1; ++field) {
        (void)description.lookup_path(description.link(field));
    }
    (void)build_description(description);

    for (const auto bytes_read : {std::size_t{1024}, kDictionaryHeaderMax}) {
        const auto header = parse_dictionary_header(
            std::span(plain).first(std::min(bytes_read, plain.size())), plain.size());
        if (!header) continue;
        auto records = live_records(*header, plain);
        if (records.size() > header->live_count) __builtin_trap();
        for (const auto& record : records) {
            if (!record.live() || record.bytes.size() != header->record_size()) __builtin_trap();
            for (std::size_t field = 0; field <= header->fields.size() + 1; ++field) {
                // records[0] exists here, since this body runs only for a non-empty list.
                const auto text = field_text(*header, record.bytes, field);
                (void)starts_with_case_blind(text, field_text(*header, records[0].bytes, 1));
            }
        }
        sort_by_key(*header, records);
        (void)record_at(*header, plain, header->live_count);
        (void)header->serialise();
    }
    return 0;
}
