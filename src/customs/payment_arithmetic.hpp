#pragma once
// The arithmetic of the payment calculation on decimal texts: amounts, rates and counts held in
// a wide text while a value is worked out, then written into its field when it fits (a zero or
// a value too long for the field leaves it blank).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "customs/decimal_arithmetic.hpp"
#include "formats/declaration_record.hpp"

namespace gtd::editor::payments {

// A value being worked out: left-aligned decimal text, blank-padded; all blank is zero.
using Number = std::array<std::uint8_t, 40>;

Number number(ByteSpan text);
bool is_blank(ByteSpan text);
inline bool is_blank(const Number& n) {
    return is_blank(ByteSpan(n));
}
// The characters of the value (without the padding).
ByteSpan digits_of(const Number& n);

// first (op) second, e.g. calculate(common::kDecimalAdd, a, b).
Number calculate(const common::DecimalOperation& op, ByteSpan first, ByteSpan second);
Number add(ByteSpan a, ByteSpan b);
Number subtract(ByteSpan a, ByteSpan b);  // below zero: blank
Number multiply(ByteSpan a, ByteSpan b);
Number divide(ByteSpan a, ByteSpan b);  // by blank or zero: blank
// rate (6 decimals) x amount, rounded to 2 decimals.
Number rate_times(ByteSpan rate, ByteSpan amount);
// amount x rate / 100: a per-cent rate applied.
Number percent_of(ByteSpan amount, ByteSpan rate);
// ECU rate x quantity (kept with 6 decimals) x the ECU rate per unit (3 decimals).
Number per_unit_sum(ByteSpan ecu_rate, ByteSpan quantity, ByteSpan unit_rate);

// A rate slot as the calculation reads it: its leading blanks skipped, so a rate code selection
// stores right-aligned ("   2.0 ") counts the same as one typed from the left ("2.0").
Number rate_operand(ByteSpan rate);

// The larger of two amounts, compared by the integer part and then the first two decimals;
// on a tie the second.
bool first_is_larger(ByteSpan a, ByteSpan b);
bool is_below(ByteSpan a, ByteSpan b);  // a < b, compared alike

// Integer arithmetic: only the digits at the very start count (a leading blank makes 0).
std::uint64_t integer_part(ByteSpan text);
// A number the suite itself writes right-aligned (box 3): its digits after leading blanks.
std::uint64_t digits_value(ByteSpan text);
// An integer as text; 0 is blank.
Number integer_text(std::uint64_t value);

// A weight field in grams: the integer part x 1000 plus the three digits after the point.
// Leading blanks are skipped, so a weight the summary wrote right-aligned counts in full.
std::uint64_t grams(ByteSpan weight);

// A per-cent rate as box 47 shows it: up to three leading zeros dropped, then " %".
Number percent_rate_text(ByteSpan rate);
// An ECU rate per unit as box 47 shows it: its leading zeros blanked, then two blanks.
Number unit_rate_text(ByteSpan rate);

// A weight as typed, left-aligned, with its decimals padded by zeros to three places; a blank
// weight stays blank and one that would not fit stays as typed.
void pad_weight_decimals(std::span<std::uint8_t> weight);

template <std::size_t N>
void put(std::array<std::uint8_t, N>& record, formats::Field<N> f, const Number& value) {
    const auto text = digits_of(value);
    if (text.size() > f.width)
        formats::blank_field(record, f);
    else
        formats::put_field(record, f, text);
}

}  // namespace gtd::editor::payments
