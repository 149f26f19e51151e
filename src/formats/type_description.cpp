/*
 * Converts between the bytes of a type description and a TypeLayout, and looks up fields by id.
 * Decoding checks the fixed header first, then reads both tables with their entries trimmed, then
 * builds a sorted index per table for the binary search in find. Encoding lays the tables directly
 * behind the header, while decoding follows the offsets stored in the file. Reading by type number
 * joins path building, a bounded file read and decoding into one result.
 */
#include "formats/type_description.hpp"

#include <algorithm>

#include "formats/bytes.hpp"
#include "formats/crc32.hpp"
#include "formats/declaration_file.hpp"

namespace gtd::formats {

namespace layout = type_description_layout;

namespace {

constexpr std::size_t kRecordKinds = 2;
// The encoder writes the smallest entry the decoder accepts. The decoder steps by the size stored
// in the file, so longer entries are read too and their extra bytes skipped.
constexpr std::size_t kEncodedEntrySize = layout::min_entry_size;

// Must agree with the loop in decode that fills index_: header at 0, goods items at 1.
std::size_t kind_index(TypeRecord record) {
    return record == TypeRecord::header ? 0 : 1;
}

// The entries of one table that lie wholly inside the bytes, each cut to its record.
std::vector<TypeField> decode_table(std::span<const std::uint8_t> bytes, std::size_t table,
                                    std::size_t count, std::size_t entry_size,
                                    std::size_t record_length) {
    std::vector<TypeField> fields;
    // Without this return, a table offset beyond the end would make the unsigned subtraction below
    // wrap to a huge room.
    if (table >= bytes.size()) return fields;
    // With 50 bytes, a table at 20 and 8-byte entries, 30 / 8 leaves 3 entries, whatever the
    // stored count says. The division relies on decode having refused entry sizes below six.
    count = std::min(count, (bytes.size() - table) / entry_size);
    fields.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = table + i * entry_size;
        TypeField f{get_u16(bytes, at + layout::entry_id),
                    get_u16(bytes, at + layout::entry_length),
                    get_u16(bytes, at + layout::entry_offset)};
        // In a 100-byte record, a field at offset 96 with length 10 is cut to 4. One starting at
        // 100 or later gets length 0 but stays in the table, so find still returns it.
        const std::size_t room = f.offset < record_length ? record_length - f.offset : 0;
        f.length = static_cast<std::uint16_t>(std::min<std::size_t>(f.length, room));
        fields.push_back(f);
    }
    return fields;
}

void put_table(std::span<std::uint8_t> bytes, std::size_t table,
               std::span<const TypeField> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t at = table + i * kEncodedEntrySize;
        put_u16(bytes, at + layout::entry_id, fields[i].id);
        put_u16(bytes, at + layout::entry_length, fields[i].length);
        put_u16(bytes, at + layout::entry_offset, fields[i].offset);
    }
}

template <class Bytes>
Bytes cut_field(Bytes record, TypeField f) {
    // The record passed in may be shorter than the described one, so the cut made while decoding
    // is not enough and is repeated against the actual size.
    if (f.offset >= record.size()) return {};
    return record.subspan(f.offset, std::min<std::size_t>(f.length, record.size() - f.offset));
}

}  // namespace

std::optional<TypeDescription> TypeDescription::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < layout::size) return std::nullopt;
    const std::size_t entry_size = get_u16(bytes, layout::entry_size);
    TypeDescription d;
    d.layout_.header_length = get_u16(bytes, layout::header_length);
    d.layout_.goods_item_length = get_u16(bytes, layout::goods_item_length);
    // Has to come before decode_table, which divides by the entry size.
    if (entry_size < layout::min_entry_size || d.layout_.header_length < kCrc32Size ||
        d.layout_.goods_item_length < kCrc32Size)
        return std::nullopt;
    d.layout_.header_fields =
        decode_table(bytes, get_u16(bytes, layout::header_table),
                     get_u16(bytes, layout::header_field_count), entry_size, d.header_length());
    d.layout_.goods_fields =
        decode_table(bytes, get_u16(bytes, layout::goods_table),
                     get_u16(bytes, layout::goods_field_count), entry_size, d.goods_item_length());
    // The index holds positions instead of copies, so the tables keep their file order and must
    // not change once it is built. A position fits 16 bits because the entry count was read from a
    // 16-bit value.
    for (std::size_t k = 0; k < kRecordKinds; ++k) {
        const auto table = d.fields(k == 0 ? TypeRecord::header : TypeRecord::goods_item);
        auto& index = d.index_[k];
        index.reserve(table.size());
        for (std::size_t i = 0; i < table.size(); ++i)
            index.push_back({table[i].id, static_cast<std::uint16_t>(i)});
        // Stable: of entries with the same id the first in the table is found.
        std::stable_sort(index.begin(), index.end(),
                         [](const IdIndex& a, const IdIndex& b) { return a.id < b.id; });
    }
    return d;
}

std::uint16_t TypeDescription::record_length(TypeRecord record) const {
    return record == TypeRecord::header ? header_length() : goods_item_length();
}

std::span<const TypeField> TypeDescription::fields(TypeRecord record) const {
    return record == TypeRecord::header ? layout_.header_fields : layout_.goods_fields;
}

std::optional<TypeField> TypeDescription::find(TypeRecord record, std::uint16_t id) const {
    const auto& index = index_[kind_index(record)];
    // lower_bound stops at the first of several equal ids, which the stable sort made the one with
    // the lowest table position.
    auto it = std::lower_bound(index.begin(), index.end(), id,
                               [](const IdIndex& e, std::uint16_t key) { return e.id < key; });
    if (it == index.end() || it->id != id) return std::nullopt;
    return fields(record)[it->entry];
}

std::span<const std::uint8_t> type_field_bytes(std::span<const std::uint8_t> record, TypeField f) {
    return cut_field(record, f);
}

std::span<std::uint8_t> type_field_bytes(std::span<std::uint8_t> record, TypeField f) {
    return cut_field(record, f);
}

// With 3 header fields and 2 goods fields, the header table starts at 20, the goods table at 20 +
// 18 = 38, and the file is 50 bytes long.
std::vector<std::uint8_t> encode_type_description(std::uint8_t type_number,
                                                  const TypeLayout& layout_of_type) {
    const std::size_t header_table = layout::size;
    const std::size_t goods_table =
        header_table + layout_of_type.header_fields.size() * kEncodedEntrySize;
    const std::size_t size = goods_table + layout_of_type.goods_fields.size() * kEncodedEntrySize;
    // This limit also keeps the table offsets and field counts far below 65536, so the 16-bit
    // casts further down lose nothing.
    if (size > kTypeDescriptionFileMax) return {};
    // The zero fill supplies the bytes no put call touches, such as 1 to 3 after the type number.
    std::vector<std::uint8_t> bytes(size, 0);
    put_u8(bytes, 0, type_number);
    put_u16(bytes, layout::header_length, layout_of_type.header_length);
    put_u16(bytes, layout::goods_item_length, layout_of_type.goods_item_length);
    put_u16(bytes, layout::entry_size, static_cast<std::uint16_t>(kEncodedEntrySize));
    put_u16(bytes, layout::header_field_count,
            static_cast<std::uint16_t>(layout_of_type.header_fields.size()));
    put_u16(bytes, layout::goods_field_count,
            static_cast<std::uint16_t>(layout_of_type.goods_fields.size()));
    put_u16(bytes, layout::header_table, static_cast<std::uint16_t>(header_table));
    put_u16(bytes, layout::goods_table, static_cast<std::uint16_t>(goods_table));
    put_table(bytes, header_table, layout_of_type.header_fields);
    put_table(bytes, goods_table, layout_of_type.goods_fields);
    return bytes;
}

std::string type_description_path(std::uint8_t type_number) {
    std::string path = "dat\\000.dat";
    unsigned rest = type_number;
    // Fills the three zeros from the right: 39 puts 9 at index 6, 3 at index 5 and 0 at index 4.
    // Three digits suffice for the largest 8-bit number, 255.
    for (std::size_t i = 6; i >= 4; --i, rest /= 10) path[i] = static_cast<char>('0' + rest % 10);
    return path;
}

ReadResult<TypeDescription> read_type_description(dos::Files& files, std::uint8_t type_number) {
    // Table entries beyond the read limit are not seen; decoding then drops them as it does for a
    // short file.
    auto bytes =
        read_file_start(files, type_description_path(type_number), kTypeDescriptionFileMax);
    if (!bytes.ok()) return ReadResult<TypeDescription>::failure(bytes.error);
    auto d = TypeDescription::decode(bytes.value);
    if (!d) return ReadResult<TypeDescription>::failure(LayoutFault::malformed);
    return {std::move(*d)};
}

}  // namespace gtd::formats
