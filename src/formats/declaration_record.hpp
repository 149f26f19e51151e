#pragma once
// The two records of a declaration: the header (every box of the form that is not per goods
// item) and the goods item (boxes 31 to 47). Both are fixed runs of code page 866 characters,
// blank-padded, ending with the CRC-32 of the bytes before it. A field is an offset and a
// width inside one kind of record; the type keeps header fields out of goods items.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace gtd::formats {

inline constexpr std::size_t kHeaderSize = 2216;
inline constexpr std::size_t kGoodsItemSize = 1098;
inline constexpr std::size_t kMaxGoodsItems = 99;  // box 5 takes at most two digits
inline constexpr std::uint8_t kBlank = ' ';

using HeaderRecord = std::array<std::uint8_t, kHeaderSize>;
using GoodsItemRecord = std::array<std::uint8_t, kGoodsItemSize>;

// How the characters of a field are written.
enum class Encoding : std::uint8_t {
    text,      // left-aligned, blank-padded
    digits,    // edited digits-only; counts and codes left-aligned as typed
    decimal,   // decimal text with a point (rates, weights, quantities)
    amount,    // decimal text with a point and two decimals
    date,      // dd/mm/yy
    binary,    // little-endian numbers
    reserved,  // spaces, never written
    text_and_digits,
    text_and_date,
    payment_line,  // kind, base, rate, sum, currency letters, method of payment
    box_b_line,
    box_c_line,
    crc,  // CRC-32 of the bytes before it, little-endian
};

template <std::size_t RecordSize>
struct Field {
    std::uint16_t offset = 0;
    std::uint16_t width = 0;
    std::string_view box;  // the form's box label ("7", "47а", "B"); empty for none
    Encoding encoding = Encoding::text;
    std::uint8_t lines = 1;  // a field of several lines holds them one after another

    constexpr std::size_t end() const { return std::size_t{offset} + width; }
    constexpr std::uint16_t line_width() const { return static_cast<std::uint16_t>(width / lines); }
    // Line k (from 1) of a field of several lines.
    constexpr Field line(int k) const {
        return Field{static_cast<std::uint16_t>(offset + (k - 1) * line_width()), line_width(), box,
                     encoding, 1};
    }
    // A part of this field: `at` characters in, `count` wide.
    constexpr Field part(std::uint16_t at, std::uint16_t count, Encoding how) const {
        return Field{static_cast<std::uint16_t>(offset + at), count, box, how, 1};
    }
};

using HeaderField = Field<kHeaderSize>;
using GoodsField = Field<kGoodsItemSize>;

// True when the fields lie one behind the other from offset 0 and end exactly at the record's
// end: no gap, no overlap, no field missing from the list.
template <std::size_t N, std::size_t Count>
constexpr bool fields_tile(const std::array<Field<N>, Count>& fields) {
    std::size_t at = 0;
    for (const auto& f : fields) {
        if (f.offset != at || f.width == 0 || f.lines == 0 || f.width % f.lines != 0) return false;
        at = f.end();
    }
    return at == N;
}

// --- reading and writing fields

template <std::size_t N>
constexpr std::span<std::uint8_t> field_bytes(std::array<std::uint8_t, N>& record, Field<N> f) {
    return std::span<std::uint8_t>(record).subspan(f.offset, f.width);
}

template <std::size_t N>
constexpr std::span<const std::uint8_t> field_bytes(const std::array<std::uint8_t, N>& record,
                                                    Field<N> f) {
    return std::span<const std::uint8_t>(record).subspan(f.offset, f.width);
}

// The text, blank-padded to the field's width or cut to it.
template <std::size_t N>
constexpr void put_field(std::array<std::uint8_t, N>& record, Field<N> f,
                         std::span<const std::uint8_t> text) {
    auto to = field_bytes(record, f);
    auto n = std::min(to.size(), text.size());
    std::copy_n(text.begin(), n, to.begin());
    std::fill(to.begin() + static_cast<std::ptrdiff_t>(n), to.end(), kBlank);
}

template <std::size_t N>
constexpr void blank_field(std::array<std::uint8_t, N>& record, Field<N> f) {
    auto to = field_bytes(record, f);
    std::fill(to.begin(), to.end(), kBlank);
}

template <std::size_t N>
constexpr bool field_is_blank(const std::array<std::uint8_t, N>& record, Field<N> f) {
    auto from = field_bytes(record, f);
    return std::all_of(from.begin(), from.end(), [](std::uint8_t b) { return b == kBlank; });
}

template <std::size_t N>
constexpr void blank_record(std::array<std::uint8_t, N>& record) {
    record.fill(kBlank);
}

}  // namespace gtd::formats
