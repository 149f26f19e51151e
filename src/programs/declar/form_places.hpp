#pragma once
// Building blocks of the three tables of screen places: one row per field of the record
// tables, in their order, naming the record field again, and the compile-time join that
// refuses a table naming another field than the record table at the same place.
#include <array>
#include <span>

#include "formats/declaration_form_rows.hpp"
#include "programs/declar/form_fields.hpp"

namespace gtd::editor::places {

// Where a field stands, what its help topic is and what leaving it does, with the record field
// it is (the key of the join).
struct FieldPlace {
    formats::RecordKind record = formats::RecordKind::header;
    std::uint16_t offset = 0;
    std::uint16_t size = 0;
    std::uint8_t column = 0, row = 0;
    std::string_view help_topic;
    LeaveAction leave = LeaveAction::none;
};

struct At {
    std::uint8_t column, row;
};

template <std::size_t N>
constexpr FieldPlace place(formats::Field<N> field, At at, std::string_view help = {},
                           LeaveAction leave = LeaveAction::none) {
    static_assert(N == formats::kHeaderSize || N == formats::kGoodsItemSize);
    const auto record =
        N == formats::kHeaderSize ? formats::RecordKind::header : formats::RecordKind::goods_item;
    return {record, field.offset, field.width, at.column, at.row, help, leave};
}

using formats::rows::join;

// The record descriptors with their places; the tables must list the same fields in the same
// order, or the form does not compile.
template <std::size_t N>
constexpr std::array<FormField, N> join_places(std::span<const formats::FieldDescriptor> fields,
                                               std::span<const FieldPlace> places) {
    if (fields.size() != N || places.size() != N)
        throw "a field without a place or a place without a field";
    std::array<FormField, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const formats::FieldDescriptor& f = fields[i];
        const FieldPlace& p = places[i];
        if (p.record != f.record || p.offset != f.offset || p.size != f.size())
            throw "a place names another record field than the descriptor it stands beside";
        out[i] = FormField{f, p.column, p.row, p.leave, p.help_topic};
    }
    return out;
}

// Every field inside the screen above the key line, and no two fields sharing a screen cell.
constexpr bool places_fit(std::span<const FormField> fields) {
    std::array<bool, formats::kPictureSize> taken{};
    for (const auto& f : fields) {
        if (f.column + f.width > formats::kScreenColumns || f.row + f.lines > formats::kKeyLineRow)
            return false;
        for (int line = 0; line < f.lines; ++line)
            for (int k = 0; k < f.width; ++k) {
                auto cell = static_cast<std::size_t>((f.row + line) * formats::kScreenColumns +
                                                     f.column + k);
                if (taken[cell]) return false;
                taken[cell] = true;
            }
    }
    return true;
}

}  // namespace gtd::editor::places

namespace gtd::editor {
// The tables, one per file.
std::span<const FormField> screen1_form_fields();
std::span<const FormField> screen2_form_fields();
std::span<const FormField> screen3_form_fields();
}  // namespace gtd::editor
