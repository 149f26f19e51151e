#pragma once
// The checksum of a declaration in the electronic copy, also printed after "CRC" on its main
// sheet: a CRC-16 (reflected, polynomial F13Ch) of every field of its goods records and then of
// its declaration record, each field normalised first and each CRC-16 started from the sum so
// far and added to it as a signed number.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/dbase_table.hpp"
#include "hostapi/host.hpp"

namespace gtd::output {

// CRC-16 of the bytes from `start`.
std::uint16_t copy_crc16(std::uint16_t start, ByteSpan bytes);

// The copy of a field that is hashed: dates as dd/mm/yy, numbers with their places filled in.
std::vector<std::uint8_t> normalised_field(const formats::DbaseColumn& column, ByteSpan text);

// The sum over the fields of a record (deletion flag first), from `sum`; the columns say where
// the fields are, as many as `fields` of them.
std::int32_t add_record(std::int32_t sum, ByteSpan record,
                        std::span<const formats::DbaseColumn> columns, std::size_t fields);

// The sum as ten characters: digits with leading zeros as blanks, a "-" directly before the
// first digit of a negative sum; ten blanks for 0.
std::array<std::uint8_t, 10> checksum_text(std::int32_t sum);

}  // namespace gtd::output
