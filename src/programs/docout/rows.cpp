#include "programs/docout/rows.hpp"

#include <algorithm>

#include "formats/dbase_values.hpp"
#include "formats/declaration_file.hpp"

namespace gtd::docs {

namespace {
constexpr std::uint8_t kBlank = ' ';
}  // namespace

void convert_column(const formats::DbaseField& column, std::span<const std::uint8_t> source,
                    std::span<std::uint8_t> out) {
    std::fill(out.begin(), out.end(), kBlank);
    switch (column.type) {
        case 'N':
            formats::dbase_number_value(source, out, column.decimals);
            break;
        case 'D':
            formats::dbase_date_value(source, out);
            break;
        default:
            std::copy_n(source.begin(), std::min(source.size(), out.size()), out.begin());
    }
}

void build_row(std::span<const ExportColumn> columns, const formats::TypeDescription& type,
               formats::TypeRecord kind, std::span<const std::uint8_t> record, std::uint16_t number,
               std::vector<std::uint8_t>& row) {
    std::size_t length = 1;
    for (const auto& c : columns) length += c.field.length;
    row.assign(length, kBlank);
    std::size_t at = 1;
    const auto digits = formats::number_digits(number);
    for (const auto& c : columns) {
        const auto out = std::span(row).subspan(at, c.field.length);
        at += c.field.length;
        if (c.source_id == kExportedNumber) {
            convert_column(c.field, digits, out);
        } else if (auto f = type.find(kind, c.source_id)) {
            convert_column(c.field, formats::type_field_bytes(record, *f), out);
        }
    }
}

}  // namespace gtd::docs
