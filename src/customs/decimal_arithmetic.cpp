#include "customs/decimal_arithmetic.hpp"
#include "platform/text/digits.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace gtd::common {

namespace {

// Exact to 38 digits, so no amount the fields can hold is ever lost to an overflow of the
// intermediate products; nullopt: beyond that.
using Wide = unsigned __int128;
using Value = std::optional<Wide>;

using text::is_digit;

Value times(Value a, Value b) {
    Wide out;
    if (!a || !b || __builtin_mul_overflow(*a, *b, &out)) return std::nullopt;
    return out;
}

Value plus(Value a, Wide b) {
    Wide out;
    if (!a || __builtin_add_overflow(*a, b, &out)) return std::nullopt;
    return out;
}

// 10^0 to 10^38, every power a wide value holds.
constexpr int kWidePowers = 39;
constexpr std::array<Wide, kWidePowers> kPowersOfTen = [] {
    std::array<Wide, kWidePowers> p{};
    p[0] = 1;
    for (int i = 1; i < kWidePowers; ++i) p[static_cast<std::size_t>(i)] = p[i - 1u] * 10;
    return p;
}();

Value power_of_ten(int n) {
    if (n < 0 || n >= kWidePowers) return std::nullopt;
    return kPowersOfTen[static_cast<std::size_t>(n)];
}

// The operand in units of 10^-decimals. Up to 19 digits are gathered in 64 bits, up to 36 in
// the wide value without a check (neither can overflow), only longer runs digit by digit.
Value read_operand(ByteSpan text, int decimals) {
    constexpr std::size_t kNarrowDigits = 19, kUncheckedDigits = 36;
    std::size_t digits = 0;
    std::uint64_t narrow = 0;
    Wide fast = 0;
    Value value;
    auto take = [&](unsigned digit) {
        ++digits;
        if (digits <= kNarrowDigits) {
            narrow = narrow * 10 + digit;
            if (digits == kNarrowDigits) fast = narrow;
        } else if (digits <= kUncheckedDigits) {
            fast = fast * 10 + digit;
            if (digits == kUncheckedDigits) value = fast;
        } else {
            value = plus(times(value, 10), Wide(digit));
        }
    };
    std::size_t i = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) take(text[i] - '0');
    const auto point = std::find(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), '.');
    const bool has_point = point != text.end();
    std::size_t place =
        has_point ? static_cast<std::size_t>(point - text.begin()) + 1 : text.size();
    for (int k = 0; k < decimals; ++k, ++place) {
        const std::uint8_t c = has_point && place < text.size() ? text[place] : '0';
        take(is_digit(c) ? c - '0' : 0);
    }
    if (digits < kNarrowDigits) return Wide(narrow);
    return digits < kUncheckedDigits ? Value(fast) : value;
}

// Brings a value with `from` decimals to `to` decimals: rounded half up on the first dropped
// digit, or truncated.
Value rescale(Value value, int from, int to, bool round) {
    if (!value) return value;
    if (from <= to) return times(value, power_of_ten(to - from));
    Value below = power_of_ten(from - to - 1);
    if (!below) return 0;  // more digits dropped than a value can have
    // The common case in 64 bits: the wide division is a slow library call.
    if (*value <= UINT64_MAX && *below <= UINT64_MAX) {
        const std::uint64_t next =
            static_cast<std::uint64_t>(*value) / static_cast<std::uint64_t>(*below);
        return Wide(next / 10 + (round && next % 10 >= 5 ? 1 : 0));
    }
    Wide next = *value / *below;
    return plus(next / 10, round && next % 10 >= 5 ? 1 : 0);
}

Value compute(const DecimalOperation& op, Value a, Value b) {
    if (!a || !b) return std::nullopt;
    const int d1 = op.first_decimals, d2 = op.second_decimals, d = op.result_decimals;
    switch (op.op) {
        case DecimalOperator::add:
        case DecimalOperator::subtract: {
            const int common = std::max(d1, d2);
            Value x = rescale(a, d1, common, false), y = rescale(b, d2, common, false);
            if (!x || !y) return std::nullopt;
            if (op.op == DecimalOperator::add) return rescale(plus(x, *y), common, d, true);
            return *x < *y ? 0 : rescale(*x - *y, common, d, true);
        }
        case DecimalOperator::multiply:
            return rescale(times(a, *b), d1 + d2, d, true);
        case DecimalOperator::divide: {
            if (*b == 0) return 0;  // no quotient: blank, like a zero result
            // The dividend scaled so the quotient comes out with d decimals, truncated.
            Value dividend = rescale(a, d1, d + d2, false);
            if (!dividend) return std::nullopt;
            if (*dividend <= UINT64_MAX && *b <= UINT64_MAX)
                return Wide(static_cast<std::uint64_t>(*dividend) / static_cast<std::uint64_t>(*b));
            return *dividend / *b;
        }
    }
    return std::nullopt;
}

void write_result(Value value, int decimals, MutableBytes result) {
    std::fill(result.begin(), result.end(), std::uint8_t{' '});
    if (!value || *value == 0) return;
    std::array<std::uint8_t, 48> digits{};  // lowest first
    std::size_t count = 0;
    // Digits by 64-bit division once the value fits, which it nearly always does.
    Wide wide = *value;
    while (wide > UINT64_MAX) {
        digits[count++] = static_cast<std::uint8_t>('0' + wide % 10);
        wide /= 10;
    }
    for (auto v = static_cast<std::uint64_t>(wide);
         v != 0 || count <= static_cast<std::size_t>(decimals); v /= 10)
        digits[count++] = static_cast<std::uint8_t>('0' + v % 10);
    const std::size_t length = count + (decimals > 0 ? 1 : 0);
    if (length > result.size()) return;  // does not fit: blank
    std::size_t out = 0;
    for (std::size_t i = count; i-- > 0;) {
        result[out++] = digits[i];
        if (decimals > 0 && i == static_cast<std::size_t>(decimals)) result[out++] = '.';
    }
}

}  // namespace

void decimal_calculate(const DecimalOperation& operation, ByteSpan first, ByteSpan second,
                       MutableBytes result) {
    // Both operands are read before the result is written: it may be one of them.
    Value a = read_operand(first, operation.first_decimals);
    Value b = read_operand(second, operation.second_decimals);
    write_result(compute(operation, a, b), operation.result_decimals, result);
}

}  // namespace gtd::common
