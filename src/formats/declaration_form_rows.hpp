#pragma once
// Building blocks of the three descriptor tables: one row per field, naming the record field
// it edits, and the compile-time checks every table passes. The tables are headers so that
// the form editor can check its screen places against them when it is compiled.
#include <algorithm>
#include <array>
#include <span>

#include "formats/declaration_form.hpp"

namespace gtd::formats::rows {

using formats::GoodsField;
using formats::HeaderField;

inline constexpr bool text = false, digits = true;

struct Lookup {
    LookupKind kind = LookupKind::none;
    std::string_view file;
    CopyList list = CopyList::none;
};
inline constexpr Lookup none{};
constexpr Lookup dictionary(std::string_view file, CopyList list) {
    return {LookupKind::dictionary, file, list};
}
// Boxes 2 and 8: the dictionary follows the type's class (partner_dictionary).
constexpr Lookup partners(CopyList list) {
    return {LookupKind::dictionary, {}, list};
}
inline constexpr Lookup code_selection{LookupKind::code_selection, {}, CopyList::none};
constexpr Lookup document_chooser(std::string_view remembered_lines) {
    return {LookupKind::document_chooser, remembered_lines, CopyList::none};
}

// Lines x width must cover the record field exactly: a row naming the wrong field or a wrong
// size does not compile.
template <std::size_t N>
constexpr FieldDescriptor row(RecordKind record, formats::Field<N> field, bool digits_only,
                              std::uint8_t lines, std::uint8_t width, std::uint16_t mark,
                              Lookup lookup) {
    if (std::size_t{lines} * width != field.width) throw "lines x width differ from the field";
    return {record, field.offset, width,       lines,      digits_only,
            mark,   lookup.kind,  lookup.file, lookup.list};
}

constexpr FieldDescriptor header(HeaderField field, bool digits_only, std::uint8_t lines,
                                 std::uint8_t width, std::uint16_t mark, Lookup lookup) {
    return row(RecordKind::header, field, digits_only, lines, width, mark, lookup);
}

constexpr FieldDescriptor goods(GoodsField field, bool digits_only, std::uint8_t lines,
                                std::uint8_t width, std::uint16_t mark, Lookup lookup) {
    return row(RecordKind::goods_item, field, digits_only, lines, width, mark, lookup);
}

// The day, month and year parts of an 8-character date, two digits each.
template <std::size_t N>
struct DateParts {
    formats::Field<N> day, month, year;
};
template <std::size_t N>
constexpr DateParts<N> date_parts(formats::Field<N> date) {
    using E = formats::Encoding;
    return {date.part(0, 2, E::digits), date.part(3, 2, E::digits), date.part(6, 2, E::digits)};
}

// The run from the start of `first` to the end of `last`, for a field spanning several.
constexpr HeaderField spanning(HeaderField first, HeaderField last) {
    return {first.offset, static_cast<std::uint16_t>(last.end() - first.offset), first.box,
            first.encoding, 1};
}

// The rows of several tables one behind the other.
template <class Row, std::size_t... N>
constexpr auto join(const std::array<Row, N>&... parts) {
    std::array<Row, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
    return all;
}

// Every field of some size and inside its record's boxes (the CRC stays out).
constexpr bool fields_inside_records(std::span<const FieldDescriptor> fields) {
    for (const auto& f : fields) {
        if (f.width == 0 || f.lines == 0) return false;
        auto boxes = f.record == RecordKind::header ? formats::kHeader.crc.offset
                                                    : formats::kGoodsItem.crc.offset;
        if (f.end() > boxes) return false;
    }
    return true;
}

}  // namespace gtd::formats::rows
