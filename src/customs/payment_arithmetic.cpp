/*
 * Works out amounts, rates and weights as decimal text in 40-byte Numbers, left-aligned and
 * blank-padded, where all blanks mean zero. The named operations lead into calculate, which
 * settles blank factors itself and hands the rest to decimal_calculate. Comparisons go through
 * Cents, and counts and grams through 64-bit integers. No state is shared: results come back as
 * new values, except that pad_weight_decimals rewrites its argument in place.
 */
#include "customs/payment_arithmetic.hpp"

#include <algorithm>
#include <cstring>

#include "customs/decimal_text.hpp"
#include "platform/text/digits.hpp"

namespace gtd::editor::payments {

namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr int kWeightDecimals = 3;
constexpr std::uint64_t kGramsPerKilogram = 1000;
constexpr std::size_t kMostZerosDropped = 3;
inline constexpr std::uint8_t kHundred[] = {'1', '0', '0'};

using text::is_digit;

// Integer part and the first two decimals, for comparing amounts.
struct Cents {
    std::uint64_t whole = 0;
    unsigned decimals = 0;
    // Compares the members in the order they are declared, so whole has to stay ahead of decimals.
    auto operator<=>(const Cents&) const = default;
};
Cents cents(ByteSpan text) {
    Cents c{integer_part(text), 0};
    // Without a point this equals the text's size, so place_digits is asked to start beyond the
    // end and has to accept that.
    const auto point =
        static_cast<std::size_t>(std::find(text.begin(), text.end(), '.') - text.begin());
    c.decimals = text::place_digits(text, point + 1, 2);
    return c;
}

}  // namespace

Number number(ByteSpan text) {
    Number n;
    n.fill(kBlank);
    // Text beyond 40 characters is cut, and an empty span gives the all-blank zero.
    std::copy_n(text.begin(), std::min(text.size(), n.size()), n.begin());
    return n;
}

bool is_blank(ByteSpan text) {
    return std::all_of(text.begin(), text.end(), [](std::uint8_t b) { return b == kBlank; });
}

ByteSpan digits_of(const Number& n) {
    // Eight blanks at a time from the end: a number is mostly the blanks after its text.
    constexpr std::uint64_t kBlanks = 0x2020202020202020;
    // The width is a multiple of 8, so the word steps can reach exactly 0. For "12.50" they bring
    // end from 40 to 8 and the byte loop takes it to 5.
    std::size_t end = n.size();
    for (std::uint64_t word; end >= 8; end -= 8) {
        std::memcpy(&word, n.data() + end - 8, 8);
        if (word != kBlanks) break;
    }
    while (end > 0 && n[end - 1] == kBlank) --end;
    // The span points into n, so the Number has to outlive it; a temporary must not be passed.
    return ByteSpan(n).first(end);
}

Number calculate(const common::DecimalOperation& op, ByteSpan first, ByteSpan second) {
    Number out;
    // A blank operand is zero: a product or quotient of it is blank without working it out.
    const bool by_zero =
        op.op == common::DecimalOperator::multiply || op.op == common::DecimalOperator::divide;
    // Add and subtract with a blank operand still go on to decimal_calculate.
    if (by_zero && (is_blank(first) || is_blank(second))) {
        out.fill(kBlank);
        return out;
    }
    common::decimal_calculate(op, first, second, out);
    return out;
}
Number add(ByteSpan a, ByteSpan b) {
    return calculate(common::kDecimalAdd, a, b);
}
Number subtract(ByteSpan a, ByteSpan b) {
    return calculate(common::kDecimalSubtract, a, b);
}
Number multiply(ByteSpan a, ByteSpan b) {
    return calculate(common::kDecimalMultiply, a, b);
}
Number divide(ByteSpan a, ByteSpan b) {
    return calculate(common::kDecimalDivide, a, b);
}
Number rate_times(ByteSpan rate, ByteSpan amount) {
    return calculate(common::kRateMultiply, rate, amount);
}
Number percent_of(ByteSpan amount, ByteSpan rate) {
    // Multiplying comes first and the hundredth after: 20 per cent of 1000 is 20000, then 200.
    const Number product = rate_times(rate, amount);
    return divide(product, kHundred);
}
Number per_unit_sum(ByteSpan ecu_rate, ByteSpan quantity, ByteSpan unit_rate) {
    const Number in_ecu = calculate(common::kRateMultiplyFine, ecu_rate, quantity);
    return calculate(common::kRateMultiplyWeight, in_ecu, unit_rate);
}

Number rate_operand(ByteSpan rate) {
    std::size_t at = 0;
    while (at < rate.size() && rate[at] == kBlank) ++at;
    return number(rate.subspan(at));
}

bool first_is_larger(ByteSpan a, ByteSpan b) {
    // Further decimals are ignored, so 10.509 against 10.50 is a tie and gives false both here and
    // in is_below.
    return cents(a) > cents(b);
}
bool is_below(ByteSpan a, ByteSpan b) {
    return cents(a) < cents(b);
}

std::uint64_t integer_part(ByteSpan text) {
    return text::leading_digits(text);
}

std::uint64_t digits_value(ByteSpan text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == kBlank) ++at;
    return text::leading_digits(text.subspan(at));
}

Number integer_text(std::uint64_t value) {
    Number n;
    n.fill(kBlank);
    if (value == 0) return n;
    // Twenty digits hold the largest 64-bit value. They come out last first, 305 as 5, 0, 3, and
    // are turned round below.
    std::array<std::uint8_t, 20> reversed{};
    std::size_t count = 0;
    for (; value != 0; value /= 10) reversed[count++] = static_cast<std::uint8_t>('0' + value % 10);
    for (std::size_t i = 0; i < count; ++i) n[i] = reversed[count - 1 - i];
    return n;
}

std::uint64_t grams(ByteSpan weight) {
    std::size_t at = 0;
    while (at < weight.size() && weight[at] == kBlank) ++at;
    const auto text = weight.subspan(at);
    std::uint64_t g = integer_part(text);
    // Stops at the maximum instead of wrapping round to a small weight.
    g = g > UINT64_MAX / kGramsPerKilogram ? UINT64_MAX : g * kGramsPerKilogram;
    auto point = std::find(text.begin(), text.end(), '.');
    std::uint64_t decimals = 0;
    for (int k = 0; k < kWeightDecimals; ++k) {
        // Steps off the point first, then from digit to digit, and stays at the end once there.
        // Missing places count as 0, so "12.5" gives 12000 + 500 = 12500.
        if (point != text.end()) ++point;
        const std::uint8_t c = point != text.end() ? *point : '0';
        decimals = decimals * 10 + text::digit_or_zero(c);
    }
    return g > UINT64_MAX - decimals ? UINT64_MAX : g + decimals;
}

// "00020.0" becomes "20.0 %", while "0.5" keeps its zero because a point follows it.
Number percent_rate_text(ByteSpan rate) {
    std::size_t from = 0;
    // Zeros in front, but never the one that stands before the point or is the last digit.
    while (from < kMostZerosDropped && from + 1 < rate.size() && rate[from] == '0' &&
           is_digit(rate[from + 1]))
        ++from;
    std::size_t end = from;
    while (end < rate.size() && rate[end] != kBlank) ++end;
    Number n;
    n.fill(kBlank);
    std::size_t out = 0;
    for (std::size_t i = from; i < end && out < n.size(); ++i) n[out++] = rate[i];
    out += 1;  // the blank before the sign
    // The sign is left out when the rate has used up the width.
    if (out < n.size()) n[out] = '%';
    return n;
}

Number unit_rate_text(ByteSpan rate) {
    Number n = number(rate);
    common::blank_leading_zeros(MutableBytes(n).first(std::min(rate.size(), n.size())));
    return n;
}

void pad_weight_decimals(std::span<std::uint8_t> weight) {
    std::size_t at = 0;
    while (at < weight.size() && weight[at] == kBlank) ++at;
    if (at == weight.size()) return;
    std::size_t end = at;
    while (end < weight.size() && weight[end] != kBlank) ++end;
    const auto typed = ByteSpan(weight).subspan(at, end - at);
    std::array<std::uint8_t, 32> padded{};
    std::size_t n = 0, i = 0;
    for (; i < typed.size() && typed[i] != '.'; ++i) padded[n++] = typed[i];
    // A weight typed as ".5" becomes "0.500".
    if (n == 0) padded[n++] = '0';
    padded[n++] = '.';
    if (i < typed.size()) ++i;  // the point
    // Decimals past the third are cut without rounding: "1.23456" becomes "1.234".
    for (int k = 0; k < kWeightDecimals; ++k)
        padded[n++] = i + static_cast<std::size_t>(k) < typed.size() ? typed[i + k] : '0';
    // Has to come before the fill, which would wipe the typed text.
    if (n > weight.size()) return;
    std::fill(weight.begin(), weight.end(), kBlank);
    std::copy_n(padded.begin(), n, weight.begin());
}

}  // namespace gtd::editor::payments
