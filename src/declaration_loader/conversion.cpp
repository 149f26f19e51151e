#include "declaration_loader/conversion.hpp"

#include <algorithm>

namespace gtd::docs {

FieldConversion::FieldConversion(const formats::TypeDescription& stored,
                                 const formats::TypeDescription& wanted,
                                 formats::TypeRecord record) {
    const auto fields = wanted.fields(record);
    copies_.reserve(fields.size());
    for (const auto& to : fields) {
        const auto from = stored.find(record, to.id);
        if (!from) continue;
        // A field of the same length that follows the last copy on both sides extends it: one
        // copy of the joined bytes moves exactly what the two would, cut where a record ends.
        if (!copies_.empty()) {
            Copy& last = copies_.back();
            if (last.from.length == last.to.length && from->length == to.length &&
                last.from.offset + last.from.length == from->offset &&
                last.to.offset + last.to.length == to.offset &&
                last.from.length + from->length <= 0xFFFF) {
                last.from.length = static_cast<std::uint16_t>(last.from.length + from->length);
                last.to.length = last.from.length;
                continue;
            }
        }
        copies_.push_back({*from, to});
    }
}

void FieldConversion::copy_fields(std::span<const std::uint8_t> stored_record,
                                  std::span<std::uint8_t> wanted_record) const {
    for (const auto& c : copies_) {
        auto from = formats::type_field_bytes(stored_record, c.from);
        auto to = formats::type_field_bytes(wanted_record, c.to);
        std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
    }
}

}  // namespace gtd::docs
