#pragma once
// Type description files dat\NNN.dat (not scrambled, at most 2048 bytes): one per record layout
// of a declaration. A small header gives the lengths of the header record and of one goods item
// record and where the two field tables lie; each table entry names a field by its field id and
// gives its length and offset in the record. Programs find the fields of a stored declaration
// through it, so a declaration written under one layout can be read under another.
//
// The file comes from outside: decoding never reads past the bytes given, cuts the tables to the
// entries that lie wholly inside them, and cuts every field to its record, so a field found here
// can be taken from a record of the described length without further checks.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/format_error.hpp"
#include "platform/dos/files.hpp"

namespace gtd::formats {

namespace type_description_layout {
inline constexpr std::size_t header_length = 4;        // 16 bits: also where goods items start
inline constexpr std::size_t goods_item_length = 6;    // 16 bits
inline constexpr std::size_t entry_size = 8;           // 16 bits, at least kMinEntrySize
inline constexpr std::size_t header_field_count = 10;  // 16 bits
inline constexpr std::size_t goods_field_count = 12;   // 16 bits
inline constexpr std::size_t header_table = 14;        // 16 bits, offset in the file
inline constexpr std::size_t goods_table = 18;         // 16 bits, offset in the file
inline constexpr std::size_t size = 20;                // the tables follow when encoded here
// Within a table entry.
inline constexpr std::size_t entry_id = 0;
inline constexpr std::size_t entry_length = 2;
inline constexpr std::size_t entry_offset = 4;
inline constexpr std::size_t min_entry_size = 6;
}  // namespace type_description_layout

// The most a program reads of a type description file.
inline constexpr std::size_t kTypeDescriptionFileMax = 2048;

// One field of a record as the description lists it.
struct TypeField {
    std::uint16_t id = 0;
    std::uint16_t length = 0;
    std::uint16_t offset = 0;
    friend bool operator==(const TypeField&, const TypeField&) = default;
};

enum class TypeRecord : std::uint8_t { header, goods_item };

// What a description says, in plain values: what the root builder writes and decoding gives.
struct TypeLayout {
    std::uint16_t header_length = 0;  // header record, CRC-32 included
    std::uint16_t goods_item_length = 0;
    std::vector<TypeField> header_fields;
    std::vector<TypeField> goods_fields;
};

class TypeDescription {
  public:
    // nullopt when the bytes are shorter than the header, the entry size is below six or a
    // record length leaves no room for its CRC-32.
    static std::optional<TypeDescription> decode(std::span<const std::uint8_t> bytes);

    std::uint16_t header_length() const { return layout_.header_length; }
    std::uint16_t goods_item_length() const { return layout_.goods_item_length; }
    std::uint16_t record_length(TypeRecord record) const;
    // The table of one record, in file order.
    std::span<const TypeField> fields(TypeRecord record) const;
    // The first entry of the table with this field id; nullopt when the table has none.
    std::optional<TypeField> find(TypeRecord record, std::uint16_t id) const;
    const TypeLayout& layout() const { return layout_; }

  private:
    struct IdIndex {
        std::uint16_t id;
        std::uint16_t entry;
    };
    TypeLayout layout_;
    std::array<std::vector<IdIndex>, 2> index_;  // sorted by id, first entry kept
};

// The bytes of a field of a record, cut to what the record holds (empty when it lies outside).
std::span<const std::uint8_t> type_field_bytes(std::span<const std::uint8_t> record, TypeField f);
std::span<std::uint8_t> type_field_bytes(std::span<std::uint8_t> record, TypeField f);

// The file bytes of a layout: header, header table, goods table, 6-byte entries; bytes 0-3 hold
// the type number. Empty when the tables would not fit into kTypeDescriptionFileMax bytes.
std::vector<std::uint8_t> encode_type_description(std::uint8_t type_number,
                                                  const TypeLayout& layout);

// "dat\039.dat" for type 39.
std::string type_description_path(std::uint8_t type_number);

// The first kTypeDescriptionFileMax bytes of dat\NNN.dat decoded; the DOS error when the file
// cannot be opened or read, LayoutFault::malformed when it does not decode.
ReadResult<TypeDescription> read_type_description(dos::Files& files, std::uint8_t type_number);

}  // namespace gtd::formats
