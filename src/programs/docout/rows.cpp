#include "programs/docout/rows.hpp"

#include <algorithm>

#include "formats/declaration_file.hpp"

namespace gtd::docs {

namespace {

constexpr std::uint8_t kBlank = ' ';

bool is_digit(std::uint8_t c) {
    return c >= '0' && c <= '9';
}

// The source's digits before and after its point, right-aligned before the point; a minus
// sign in front of the digits stays directly before the first digit shown.
void number_column(std::span<const std::uint8_t> source, std::span<std::uint8_t> out,
                   int decimals) {
    const int width = static_cast<int>(out.size());
    decimals = std::clamp(decimals, 0, width);
    const int integer = decimals > 0 ? width - decimals - 1 : width;
    if (integer <= 0) return;
    out[integer - 1] = '0';
    if (decimals > 0) {
        out[integer] = '.';
        out[integer + 1] = '0';
    }
    std::size_t at = 0;
    while (at < source.size() && source[at] == kBlank) ++at;
    const bool negative = at < source.size() && source[at] == '-';
    if (negative) ++at;
    std::size_t run = 0;
    while (at + run < source.size() && is_digit(source[at + run])) ++run;
    // The digits from the left of the run, at most as many as the integer part holds.
    const int taken = std::min(static_cast<int>(run), integer);
    std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(at), taken,
                out.begin() + (integer - taken));
    if (decimals > 0) {
        auto point = std::find(source.begin(), source.end(), std::uint8_t{'.'});
        for (int k = 0;
             k < decimals && point != source.end() && ++point != source.end() && is_digit(*point);
             ++k)
            out[integer + 1 + k] = *point;
    }
    // Leading zeros go only while nothing but zeros stands before them.
    for (int i = 0; i < integer - 1 && out[i] == '0'; ++i) out[i] = kBlank;
    if (!negative) return;
    const auto first =
        std::find_if(out.begin(), out.end(), [](std::uint8_t c) { return c != kBlank; });
    if (first == out.begin()) {
        // No room for the sign: the number does not fit, as dBASE marks it.
        std::fill(out.begin(), out.end(), std::uint8_t{'*'});
        return;
    }
    *(first - 1) = '-';
}

std::uint8_t char_at(std::span<const std::uint8_t> s, std::size_t i) {
    return i < s.size() ? s[i] : kBlank;
}

void date_column(std::span<const std::uint8_t> source, std::span<std::uint8_t> out) {
    if (char_at(source, 0) == kBlank) return;
    const std::uint8_t date[] = {'1',
                                 '9',
                                 char_at(source, 6),
                                 char_at(source, 7),
                                 char_at(source, 3),
                                 char_at(source, 4),
                                 char_at(source, 0),
                                 char_at(source, 1)};
    std::copy_n(date, std::min(out.size(), std::size(date)), out.begin());
}

}  // namespace

void convert_column(const formats::DbaseField& column, std::span<const std::uint8_t> source,
                    std::span<std::uint8_t> out) {
    std::fill(out.begin(), out.end(), kBlank);
    switch (column.type) {
        case 'N':
            number_column(source, out, column.decimals);
            break;
        case 'D':
            date_column(source, out);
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
