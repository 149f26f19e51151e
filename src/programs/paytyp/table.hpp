#pragma once
// The screen table of paytyp: a header, a rule and one line per declaration type of the
// payment table index, with the six yes/no values (duty, excise, VAT; first and second value
// of each) as three-character texts the operator edits in place.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/payment_table.hpp"
#include "hostapi/types.hpp"

namespace gtd::tools::paytyp {

inline constexpr int kLineWidth = 73;
inline constexpr int kLineSize = kLineWidth + 2;  // CR LF after each line
inline constexpr int kHeaderLines = 2;            // header and rule above the first type
inline constexpr int kValueCount = 6;
inline constexpr int kValueWidth = 3;
// Columns of the six values within a line: duty first, duty second, excise first, ...
inline constexpr std::array<int, kValueCount> kValueColumns = {20, 30, 40, 50, 60, 70};
static_assert(kValueColumns.back() + kValueWidth == kLineWidth);

inline constexpr auto kYes = "да "_cp;
inline constexpr auto kNo = "нет"_cp;
static_assert(kYes.size() == kValueWidth && kNo.size() == kValueWidth);

class Table {
  public:
    // The lines of the entries before the end of the index.
    explicit Table(const formats::PaymentIndex& index);

    // Everything the text window shows: lines of kLineWidth characters, CR LF after each.
    ByteSpan text() const { return text_; }
    int types() const { return types_; }
    // The text of value 0-5 of type line 0 .. types()-1, edited in place.
    MutableBytes value(int line, int value);
    bool is_yes(int line, int value) const;
    // "да " becomes "нет", anything else "да ".
    void switch_value(int line, int value);

    // Bytes 12-14 of each shown entry rebuilt from its values alone (other bits cleared);
    // everything else in the index stays as it is.
    void store_flags(formats::PaymentIndex& index) const;

  private:
    std::size_t value_offset(int line, int value) const;
    std::vector<std::uint8_t> text_;
    int types_ = 0;
};

}  // namespace gtd::tools::paytyp
