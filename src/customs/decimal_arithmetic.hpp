#pragma once
// Arithmetic on decimal texts for money, rates and weights. Each operation reads its two
// operands as fixed-point numbers, computes exactly, and writes the result left-aligned and
// blank-padded into the result field:
//  * an operand's integer part is the run of digits at its very start (a leading space or "."
//    makes it 0); its decimals are the first d characters after its first "." (non-digits and
//    missing places count as 0);
//  * extra decimals are rounded half up, a quotient is truncated;
//  * a zero result, a negative difference, a division by zero and a result that does not fit
//    the field leave the field blank; a result below 1 is written as "0.50".
// The result field may be one of the operands.
#include <cstdint>

#include "hostapi/host.hpp"

namespace gtd::common {

enum class DecimalOperator : std::uint8_t { add, subtract, multiply, divide };

struct DecimalOperation {
    DecimalOperator op;
    int first_decimals, second_decimals;  // d of each operand
    int result_decimals;                  // written after the point
};

// The operations the suite uses.
inline constexpr DecimalOperation kDecimalAdd{DecimalOperator::add, 2, 2, 2};
inline constexpr DecimalOperation kDecimalSubtract{DecimalOperator::subtract, 2, 2, 2};
inline constexpr DecimalOperation kDecimalMultiply{DecimalOperator::multiply, 2, 2, 2};
inline constexpr DecimalOperation kDecimalDivide{DecimalOperator::divide, 2, 2, 2};
// A rate with 6 decimals times an amount or a weight with 2 (or 3) decimals.
inline constexpr DecimalOperation kRateMultiply{DecimalOperator::multiply, 6, 2, 2};
inline constexpr DecimalOperation kRateMultiplyFine{DecimalOperator::multiply, 6, 2, 6};
inline constexpr DecimalOperation kRateMultiplyWeight{DecimalOperator::multiply, 6, 3, 2};

// result = first (op) second, e.g. decimal_calculate(kDecimalAdd, total, amount, total).
void decimal_calculate(const DecimalOperation& operation, ByteSpan first, ByteSpan second,
                       MutableBytes result);

}  // namespace gtd::common
