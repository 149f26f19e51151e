#pragma once
// Dictionary files (dat\currenc.dat, dat\earth.dat, ...): a header describing the fields,
// then fixed-length records of a status byte and the field texts. Everything here works on
// plain (descrambled) bytes and trusts nothing in them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/cp866.hpp"

namespace gtd::formats {

// Places in the dictionary header.
namespace dictionary_header {
inline constexpr std::size_t field_count = 0;      // 16 bits
inline constexpr std::size_t live_count = 2;       // 32 bits
inline constexpr std::size_t header_length = 6;    // 16 bits, file offset of record 1
inline constexpr std::size_t record_length = 8;    // 16 bits, data bytes after the status
inline constexpr std::size_t append_counter = 10;  // 32 bits
inline constexpr std::size_t order_flag = 14;      // 8 bits, 1 = stored in key order
inline constexpr std::size_t field_table = 32;     // one entry per field
inline constexpr std::size_t field_entry_size = 32;
inline constexpr std::size_t field_title_width = 30;  // zero-terminated title
inline constexpr std::size_t field_width = 30;        // 16 bits, inside an entry
}  // namespace dictionary_header

// Readers take this much of the file as the header, so no header is longer.
inline constexpr std::size_t kDictionaryHeaderMax = 2048;
// A record (status byte included) must fit the chooser's 2048-byte answer area.
inline constexpr std::size_t kDictionaryRecordMax = 2048;
inline constexpr std::uint8_t kRecordLive = 1;
inline constexpr std::uint8_t kRecordDeleted = 0;
inline constexpr std::uint8_t kOrderAsGiven = 0;
inline constexpr std::uint8_t kOrderByKey = 1;

struct DictionaryField {
    std::vector<std::uint8_t> title;  // up to its terminating zero
    std::uint16_t width = 0;
    std::uint16_t offset = 0;  // in the record, counting the status byte (field 1 is at 1)
};

struct DictionaryHeader {
    // The plain header as read (at most its H bytes): bytes this code does not interpret are
    // written back unchanged.
    std::vector<std::uint8_t> bytes;
    std::uint32_t live_count = 0;
    std::uint16_t header_length = 0;
    std::uint16_t record_length = 0;
    std::uint32_t append_counter = 0;
    std::uint8_t order_flag = kOrderAsGiven;
    std::vector<DictionaryField> fields;

    std::size_t record_size() const { return record_length + std::size_t{1}; }
    // File offset of record `number` (from 1).
    std::uint64_t record_offset(std::uint32_t number) const;
    // Whole records between the header and `file_size`.
    std::uint32_t records_in(std::uint64_t file_size) const;
    // The header bytes to store: `bytes` with the counts and the order flag written in.
    std::vector<std::uint8_t> serialise() const;
};

// Parse the first bytes of a dictionary (readers take 1024 or 2048; the field table must lie
// inside them). With the file size given, H and the live count must fit the file too.
// nullopt for a header that cannot describe a usable file: no fields, a field table beyond H
// or the bytes given, widths not adding up to L, a record too long, H beyond 2048.
std::optional<DictionaryHeader> parse_dictionary_header(
    std::span<const std::uint8_t> plain, std::optional<std::uint64_t> file_size = std::nullopt);

struct DictionaryRecord {
    std::uint32_t number = 0;         // position in the file from 1, deleted ones counted
    std::vector<std::uint8_t> bytes;  // status byte and the L data bytes, plain
    bool live() const { return !bytes.empty() && bytes[0] == kRecordLive; }
};

// Text of field `field` (from 1) inside a record's bytes (status byte first); empty when the
// field or the record is not there.
std::span<const std::uint8_t> field_text(const DictionaryHeader& header,
                                         std::span<const std::uint8_t> record, std::size_t field);

// Record `number` of a whole plain file image; nullopt when it lies beyond the image.
std::optional<DictionaryRecord> record_at(const DictionaryHeader& header,
                                          std::span<const std::uint8_t> plain_file,
                                          std::uint32_t number);

// The live records of a whole plain file image, in file order, as many as the header counts
// (fewer when the image ends first).
std::vector<DictionaryRecord> live_records(const DictionaryHeader& header,
                                           std::span<const std::uint8_t> plain_file);
// The same over a run of whole records read in blocks: the live ones of `plain_records`
// (record `first_number` first) are added to `out` until it holds `wanted`.
void take_live_records(const DictionaryHeader& header, std::span<const std::uint8_t> plain_records,
                       std::uint32_t first_number, std::size_t wanted,
                       std::vector<DictionaryRecord>& out);

// Key order: the first field's bytes compared in byte order.
bool key_less(const DictionaryHeader& header, std::span<const std::uint8_t> a,
              std::span<const std::uint8_t> b);
// Records in key order, equal keys keeping their file order.
void sort_by_key(const DictionaryHeader& header, std::vector<DictionaryRecord>& records);

// Case-blind comparison for searching: Latin and Cyrillic small letters count as capitals, and
// F1h, F3h, F5h, F7h, F9h as F0h, F2h, F4h, F6h, F8h.
constexpr std::uint8_t case_blind(std::uint8_t byte) {
    // The shared fold leaves F9h alone; dictionary searches also take it as F8h.
    return byte == 0xF9 ? 0xF8 : cp866::upper(byte);
}
int compare_case_blind(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
bool starts_with_case_blind(std::span<const std::uint8_t> text,
                            std::span<const std::uint8_t> prefix);
// Bytes folded in place as case_blind folds each one (a search text before it is compared).
void fold_case_blind(std::span<std::uint8_t> bytes);

// The description path beside a dictionary: the extension (after the last
// point of the file name) replaced, or added when the name has none.
inline constexpr std::string_view kDescriptionExtension = "ddf";
std::string with_extension(std::string_view dos_path, std::string_view extension);
std::string description_path(std::string_view dictionary_path);

// Building whole dictionaries (the installation builder).
struct DictionaryFieldSpec {
    std::vector<std::uint8_t> title;  // at most 29 bytes, no zero
    std::uint16_t width = 0;
};
using DictionaryTexts = std::vector<std::vector<std::uint8_t>>;  // one text per field

// Plain file image (callers scramble it): header (H = 32 + 32 n, append counter at the end of
// the records) and every record live, texts blank-padded to their widths. With kOrderByKey the
// records are stored sorted by key and the flag says so. nullopt for no fields or too many, a title
// too long or holding a zero, a record too long, a record with the wrong number of texts or a text
// wider than its field.
std::optional<std::vector<std::uint8_t>> build_dictionary(
    std::span<const DictionaryFieldSpec> fields, std::span<const DictionaryTexts> records,
    std::uint8_t order_flag = kOrderAsGiven);

}  // namespace gtd::formats
