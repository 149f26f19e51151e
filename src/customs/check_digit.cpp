/*
 * Checks an enterprise code by its last digit, which must equal a weighted sum of the digits
 * before it, modulo 11.
 */
#include "customs/check_digit.hpp"
#include "platform/text/digits.hpp"

#include <algorithm>

namespace gtd::common {

namespace {

constexpr int kModulus = 11;
// The first weights are 1..7; when they leave remainder 10 the second ones, 3..9, decide.
constexpr int kFirstWeight = 1, kSecondWeight = 3;

int weighted_remainder(ByteSpan digits, int first_weight) {
    int sum = 0;
    for (std::size_t i = 0; i + 1 < kEnterpriseCodeWidth; ++i)
        sum += (digits[i] - '0') * (first_weight + static_cast<int>(i));
    return sum % kModulus;
}

}  // namespace

// An entirely blank code passes as not filled in, a partly blank one fails, and characters past
// the width are ignored. For 12345678 the sum is 140, the remainder 8, and the code passes.
std::uint16_t check_enterprise_code(ByteSpan code) {
    if (code.size() < kEnterpriseCodeWidth) return kNotFound;
    code = code.first(kEnterpriseCodeWidth);
    const auto spaces = std::count(code.begin(), code.end(), ' ');
    if (spaces == static_cast<std::ptrdiff_t>(kEnterpriseCodeWidth)) return kDone;
    if (spaces > 0) return kNotFound;
    if (!text::all_digits(code)) return kNotFound;
    int r = weighted_remainder(code, kFirstWeight);
    if (r == 10) r = weighted_remainder(code, kSecondWeight);
    if (r == 10) r = 0;
    return r == code[kEnterpriseCodeWidth - 1] - '0' ? kDone : kNotFound;
}

}  // namespace gtd::common
