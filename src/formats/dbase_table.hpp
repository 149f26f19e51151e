#pragma once
// dBASE III tables: a 32-byte table header, one 32-byte descriptor per field, 0Dh, then the
// records (a deletion flag and the fields, fixed width), then 1Ah. Field names are written
// padded with zero bytes, the form every reader of such tables expects.
//
// Headers read back come from outside (a diskette, a data file): checking never reads past the
// bytes given and refuses a header whose lengths do not agree with each other.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace gtd::formats {

namespace dbase_layout {
inline constexpr std::size_t version = 0;           // 03h, 83h with a memo file
inline constexpr std::size_t date = 1;              // year - 1900, month, day
inline constexpr std::size_t records = 4;           // 32 bits
inline constexpr std::size_t header_length = 8;     // 16 bits
inline constexpr std::size_t record_length = 10;    // 16 bits
inline constexpr std::size_t language_driver = 29;  // the code page of the texts
inline constexpr std::size_t table_header = 32;
inline constexpr std::size_t descriptor = 32;
// Within a descriptor.
inline constexpr std::size_t name = 0;
inline constexpr std::size_t name_width = 11;  // 10 characters and a zero byte
inline constexpr std::size_t type = 11;
inline constexpr std::size_t offset = 12;  // 16 bits, from the deletion flag
inline constexpr std::size_t length = 16;
inline constexpr std::size_t decimals = 17;
}  // namespace dbase_layout

inline constexpr std::uint8_t kDbaseVersion = 0x03, kDbaseMemoVersion = 0x83;
inline constexpr std::uint8_t kDbaseHeaderEnd = 0x0D, kDbaseFileEnd = 0x1A;
inline constexpr std::uint8_t kDbaseLiveRecord = ' ';
// Language drivers: none said (readers guess), and code page 866, the texts of the suite.
inline constexpr std::uint8_t kDbaseNoLanguageDriver = 0x00, kDbaseCodePage866 = 0x65;
// The most a program reads of a table header.
inline constexpr std::size_t kDbaseHeaderReadMax = 4096;

// One column as a table is declared: name (at most 10 characters), type letter C, N or D.
struct DbaseField {
    std::string_view name;
    char type = 'C';
    std::uint8_t length = 0;
    std::uint8_t decimals = 0;
};

// A column as a header read back describes it.
struct DbaseColumn {
    char type = 'C';
    std::uint8_t length = 0;
    std::uint8_t decimals = 0;
};

struct DbaseDate {
    std::uint8_t year = 0;  // years since 1900: 126 for 2026
    std::uint8_t month = 1, day = 1;
};
DbaseDate dbase_date(int year, int month, int day);

constexpr std::size_t dbase_header_length(std::size_t fields) {
    return dbase_layout::descriptor * (fields + 1) + 1;
}
// 1 (the deletion flag) + the field widths.
std::size_t dbase_record_length(std::span<const DbaseField> fields);

// Table header, descriptors and 0Dh for `records` records written `date`.
std::vector<std::uint8_t> encode_dbase_header(
    std::span<const DbaseField> fields, std::uint32_t records, DbaseDate date,
    std::uint8_t language_driver = kDbaseNoLanguageDriver);
// The two things a writer changes in a header it keeps: the date and the record count.
void set_dbase_header(std::span<std::uint8_t> header, std::uint32_t records, DbaseDate date);

// What a sound header says.
struct DbaseHeader {
    std::uint32_t records = 0;
    std::uint16_t header_length = 0;
    std::uint16_t record_length = 0;
    // Where the end mark must lie: header length + records x record length.
    std::uint64_t end_offset() const {
        return header_length + std::uint64_t{records} * record_length;
    }
};

// The header checks of a table about to be appended to: version 03h or 83h, a header length
// of 32 x n + 1 that lies inside the bytes given, 0Dh as its last byte, field widths plus one
// equal to the record length. nullopt when any fails.
std::optional<DbaseHeader> check_dbase_header(std::span<const std::uint8_t> bytes);

// The columns of a checked header in descriptor order (empty when the check fails).
std::vector<DbaseColumn> dbase_columns(std::span<const std::uint8_t> bytes);

}  // namespace gtd::formats
