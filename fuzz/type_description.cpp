// Type description files as read from disk: decoding, every field looked up by its id and cut
// out of a record of the described length, and the round trip through the encoder.
#include <cstdint>
#include <vector>

#include "formats/type_description.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto d = TypeDescription::decode({data, size});
    if (!d) return 0;
    for (auto kind : {TypeRecord::header, TypeRecord::goods_item}) {
        const std::vector<std::uint8_t> bytes(d->record_length(kind), 0x20);
        const std::span<const std::uint8_t> record(bytes);
        for (const auto& f : d->fields(kind)) {
            auto found = d->find(kind, f.id);
            if (!found || found->id != f.id) __builtin_trap();
            // Every field a description gives lies inside its record.
            if (type_field_bytes(record, *found).size() != found->length) __builtin_trap();
        }
    }
    const auto encoded = encode_type_description(0, d->layout());
    if (encoded.empty()) return 0;
    auto again = TypeDescription::decode(encoded);
    if (!again || again->layout().header_fields != d->layout().header_fields ||
        again->layout().goods_fields != d->layout().goods_fields)
        __builtin_trap();
    return 0;
}
