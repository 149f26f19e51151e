/*
 * Encodes dBASE table headers and reads them back. Encoding lays out the table header, one
 * descriptor per field and the closing byte, and leaves the count and date to set_dbase_header(),
 * which can also update a header that already exists. Reading goes through check_dbase_header(),
 * whose result dbase_columns() relies on before it cuts out descriptors.
 */
#include "formats/dbase_table.hpp"

#include <algorithm>

#include "formats/bytes.hpp"

namespace gtd::formats {

namespace at = dbase_layout;

// Years outside the range are clamped to its ends; month and day are stored as given.
DbaseDate dbase_date(int year, int month, int day) {
    // One byte: 1900 to 2155.
    return DbaseDate{static_cast<std::uint8_t>(std::clamp(year - 1900, 0, 255)),
                     static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)};
}

std::size_t dbase_record_length(std::span<const DbaseField> fields) {
    std::size_t length = 1;
    for (const auto& f : fields) length += f.length;
    return length;
}

std::vector<std::uint8_t> encode_dbase_header(std::span<const DbaseField> fields,
                                              std::uint32_t records, DbaseDate date,
                                              std::uint8_t language_driver) {
    // The zero filling also supplies the padding after short names and the bytes no line below
    // sets.
    std::vector<std::uint8_t> header(dbase_header_length(fields.size()), 0);
    header[at::version] = kDbaseVersion;
    header[at::language_driver] = language_driver;
    put_u16(header, at::header_length, static_cast<std::uint16_t>(header.size()));
    put_u16(header, at::record_length, static_cast<std::uint16_t>(dbase_record_length(fields)));
    set_dbase_header(header, records, date);
    // Byte 0 of a record is the deletion flag. Fields of 3 and 8 bytes get offsets 1 and 4, and
    // the record is 12 bytes long.
    std::size_t offset = 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto d =
            std::span(header).subspan(at::table_header + at::descriptor * i, at::descriptor);
        // Cutting to 10 characters leaves the eleventh byte zero, so a name always ends.
        const auto name = fields[i].name.substr(0, at::name_width - 1);
        std::copy(name.begin(), name.end(), d.begin() + at::name);
        d[at::type] = static_cast<std::uint8_t>(fields[i].type);
        put_u16(d, at::offset, static_cast<std::uint16_t>(offset));
        d[at::length] = fields[i].length;
        d[at::decimals] = fields[i].decimals;
        offset += fields[i].length;
    }
    header.back() = kDbaseHeaderEnd;
    return header;
}

void set_dbase_header(std::span<std::uint8_t> header, std::uint32_t records, DbaseDate date) {
    put_u8(header, at::date, date.year);
    put_u8(header, at::date + 1, date.month);
    put_u8(header, at::date + 2, date.day);
    put_u32(header, at::records, records);
}

std::optional<DbaseHeader> check_dbase_header(std::span<const std::uint8_t> bytes) {
    // Must come first: the reads below take fixed places within these 32 bytes.
    if (bytes.size() < at::table_header) return std::nullopt;
    const auto version = bytes[at::version];
    if (version != kDbaseVersion && version != kDbaseMemoVersion) return std::nullopt;
    DbaseHeader h{get_u32(bytes, at::records), get_u16(bytes, at::header_length),
                  get_u16(bytes, at::record_length)};
    // Two fields give 97, which is 32 x 3 + 1. A length of 1 passes the remainder test, so the
    // minimum is tested as well. Both length limits stand before the closing byte is read, as they
    // keep that index inside the bytes given.
    if (h.header_length % at::descriptor != 1 || h.header_length < at::table_header + 1 ||
        h.header_length > bytes.size() || bytes[h.header_length - 1u] != kDbaseHeaderEnd)
        return std::nullopt;
    std::size_t widths = 1;
    // For 97 this gives (97 - 32 - 1) / 32 = 2 descriptors.
    const std::size_t fields = (h.header_length - at::table_header - 1) / at::descriptor;
    for (std::size_t i = 0; i < fields; ++i)
        widths += bytes[at::table_header + at::descriptor * i + at::length];
    // The widths are summed in a wider type than the 16-bit record length, so a sum too large for
    // it fails here instead of wrapping to a match.
    if (widths != h.record_length) return std::nullopt;
    return h;
}

std::vector<DbaseColumn> dbase_columns(std::span<const std::uint8_t> bytes) {
    const auto h = check_dbase_header(bytes);
    if (!h) return {};
    const std::size_t fields = (h->header_length - at::table_header - 1) / at::descriptor;
    std::vector<DbaseColumn> columns;
    columns.reserve(fields);
    for (std::size_t i = 0; i < fields; ++i) {
        // The check has shown that the whole header lies within the bytes, so each descriptor does
        // too.
        const auto d = bytes.subspan(at::table_header + at::descriptor * i, at::descriptor);
        columns.push_back({static_cast<char>(d[at::type]), d[at::length], d[at::decimals]});
    }
    return columns;
}

}  // namespace gtd::formats
