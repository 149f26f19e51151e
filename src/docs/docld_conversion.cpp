/*
 * Pairs the fields that two type descriptions share by id, once for a kind of record, then copies
 * them record by record.
 */
#include "docs/docld_conversion.hpp"

#include <algorithm>

namespace gtd::docs {

FieldConversion::FieldConversion(const formats::TypeDescription& stored,
                                 const formats::TypeDescription& wanted,
                                 formats::TypeRecord record) {
    const auto fields = wanted.fields(record);
    copies_.reserve(fields.size());
    for (const auto& to : fields)
        if (auto from = stored.find(record, to.id)) copies_.push_back({*from, to});
}

void FieldConversion::copy_fields(std::span<const std::uint8_t> stored_record,
                                  std::span<std::uint8_t> wanted_record) const {
    for (const auto& c : copies_) {
        auto from = formats::type_field_bytes(stored_record, c.from);
        auto to = formats::type_field_bytes(wanted_record, c.to);
        // The shorter width counts: 6 stored bytes going into a 10-byte field leave its last 4 as
        // the caller set them.
        std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
    }
}

}  // namespace gtd::docs
