#pragma once
// Every box of a stored declaration as a named value for readers outside the suite: the name
// says the box and what it holds ("box2_name", "box47_duty_sum"), the kind how it is written
// out. Composite boxes (payment lines, box B and C lines, documents of box 44) are split into
// their parts. Work fields of the editor (the code as loaded, the registration being edited,
// screen positions, the words printed beside values) and the CRC are left out.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"

namespace gtd::opendata {

enum class ValueKind : std::uint8_t {
    text,       // trimmed; the lines of a field of several lines joined by "\n"
    code,       // digits kept as written (leading zeros count): a string
    count,      // a whole number
    number,     // a decimal number
    date,       // dd/mm/yy, written as YYYY-MM-DD
    byte,       // one binary byte, a whole number
    rate,       // a payment line's rate: its number ("10 %" as 10, "30USD" as 30)
    rate_unit,  // what follows that number: "%", "USD"; none for a bare number
};

template <std::size_t N>
struct NamedBox {
    std::string_view name;
    formats::Field<N> field;
    ValueKind kind;
};

using HeaderBox = NamedBox<formats::kHeaderSize>;
using GoodsBox = NamedBox<formats::kGoodsItemSize>;

std::span<const HeaderBox> header_boxes();
std::span<const GoodsBox> goods_boxes();

// A value as read from its field: nothing (a blank field), or text, or the JSON literal of a
// number ("12.5", "7"), or an ISO date. `error` says why a field's bytes are no value of its
// kind ("'12,5' is not a number").
struct BoxValue {
    enum class Shape : std::uint8_t { none, text, number, date } shape = Shape::none;
    std::string text;  // UTF-8 text, the number's literal, or YYYY-MM-DD
    std::string error;
};

BoxValue read_value(std::span<const std::uint8_t> bytes, ValueKind kind, std::uint8_t lines);

template <std::size_t N>
BoxValue read_box(const std::array<std::uint8_t, N>& record, const NamedBox<N>& box) {
    return read_value(formats::field_bytes(record, box.field), box.kind, box.field.lines);
}

// dd/mm/yy as YYYY-MM-DD: years 00-79 are 2000-2079, 80-99 are 1980-1999; nullopt for no
// calendar date.
std::optional<std::string> iso_date(std::span<const std::uint8_t> ddmmyy);

}  // namespace gtd::opendata
