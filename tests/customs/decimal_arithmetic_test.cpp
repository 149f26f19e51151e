/*
 * Checks decimal_calculate, which works on two numbers held as text and writes the result into a
 * fixed-width text field, left-aligned and blank-padded. A table of hand-written cases fixes the
 * edge behaviour, and a second test writes random operands as text and compares each field with
 * one computed from the same numbers in 128-bit integers. OperandWriter supplies number and text,
 * Reference the exact formula for an operation, and expected_field the layout. A zero, negative or
 * too wide result is expected as an all-blank field.
 */
#include "customs/decimal_arithmetic.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fixtures/test_bytes.hpp"

namespace gtd::common {
namespace {

using test::bytes;
using test::text;

// Runs one operation into a field of '#' characters, so a position the function fails to write
// shows up in the comparison instead of passing for a blank.
std::string calculate(const DecimalOperation& op, std::string_view a, std::string_view b,
                      std::size_t width) {
    std::vector<std::uint8_t> field(width, '#');
    decimal_calculate(op, bytes(a), bytes(b), field);
    return text(field);
}

TEST(DecimalArithmetic, TableOfCases) {
    struct Case {
        const char* name;
        const DecimalOperation& op;
        std::string_view a, b;
        std::size_t width;
        // The whole field including its padding, so its length must equal width.
        std::string_view result;
    } cases[] = {
        {"sum", kDecimalAdd, "10.00", "2.50", 10, "12.50     "},
        {"product", kDecimalMultiply, "10.00", "2.50", 8, "25.00   "},
        {"negative difference is blank", kDecimalSubtract, "3.00", "5.00", 8, "        "},
        {"difference", kDecimalSubtract, "5.00", "3.00", 8, "2.00    "},
        {"leading blank ends the integer part", kDecimalAdd, " 12.50", "0", 8, "0.50    "},
        {"the same without the blank", kDecimalAdd, "12.50", "0", 8, "12.50   "},
        {"result below 1", kDecimalMultiply, "0.25", "2", 6, "0.50  "},
        {"quotient truncated", kDecimalDivide, "2.00", "3.00", 6, "0.66  "},
        {"quotient", kDecimalDivide, "100.00", "8", 8, "12.50   "},
        {"division by zero is blank", kDecimalDivide, "100.00", "0.00", 8, "        "},
        {"rounding carries through all digits", kDecimalMultiply, "9.95", "0.10", 6, "1.00  "},
        {"rounding half up", kDecimalMultiply, "0.05", "0.10", 6, "0.01  "},
        {"rounding down", kDecimalMultiply, "0.04", "0.10", 6, "      "},
        {"zero is blank", kDecimalAdd, "0.00", "", 6, "      "},
        {"overflow of a short field is blank", kDecimalAdd, "99999.99", "0.01", 8, "        "},
        {"a result that just fits", kDecimalAdd, "99999.99", "0.01", 9, "100000.00"},
        {"no point: no decimals", kDecimalAdd, "12", "1.5", 6, "13.50 "},
        {"non-digit decimals count as 0", kDecimalAdd, "1.2x", "a.05", 6, "1.25  "},
        {"decimals after the first point only", kDecimalAdd, "1.2.9", "0", 6, "1.20  "},
        {"rate times amount", kRateMultiply, "0.123456", "100.00", 8, "12.35   "},
        {"rate times amount, 6 decimals", kRateMultiplyFine, "1.234567", "3.00", 10, "3.703701  "},
        {"rate times weight", kRateMultiplyWeight, "1.500000", "2.125", 8, "3.19    "},
        {"rate times weight rounding up", kRateMultiplyWeight, "0.000001", "5.000", 6, "      "},
        {"large exact product", kRateMultiplyWeight, "10000000000.000000", "1.000", 14,
         "10000000000.00"},
        {"operand beyond 64 bits", kDecimalAdd, "1234567890123456789012.50", "1", 27,
         "1234567890123456789013.50  "},
        {"operand of 38 digits", kDecimalAdd, "999999999999999999999999999999999999.99", "0.01", 40,
         "1000000000000000000000000000000000000.00"},
        {"operand beyond the wide value is blank", kDecimalAdd,
         "9999999999999999999999999999999999999999.99", "0", 44,
         "                                            "},
    };
    for (const auto& c : cases) EXPECT_EQ(calculate(c.op, c.a, c.b, c.width), c.result) << c.name;
}

// The output may share storage with either operand: total is first the left one (12.50 + 7.75 =
// 20.25), then the right one (3 * 20.25 = 60.75). An implementation that wrote the field before it
// had read both operands would fail here.
TEST(DecimalArithmetic, ResultMayBeAnOperand) {
    auto total = bytes("12.50     ");
    decimal_calculate(kDecimalAdd, total, bytes("7.75"), total);
    EXPECT_EQ(text(total), "20.25     ");
    decimal_calculate(kDecimalMultiply, bytes("3"), total, total);
    EXPECT_EQ(text(total), "60.75     ");
}

// Exact reference: operands generated as numbers, written as text in the forms the records
// hold, and the expected result computed from the numbers with 128-bit integers.
using Exact = __int128;

// Powers up to 10^38 fit in the signed 128-bit type; n = 0 gives 1.
Exact ten_to(int n) {
    Exact p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Standard streams and to_string have no overload for __int128, hence this conversion. The
// do-while makes zero come out as "0" rather than an empty string; v must not be negative.
std::string digits_of(Exact v) {
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    return s;
}

struct Reference {
    const char* name;
    const DecimalOperation& op;
    // The operands come in as integers scaled by their own decimals and the result leaves scaled
    // by the operation's result decimals: 2.50 with two places is 250.
    Exact (*exact)(Exact a, Exact b);  // in units of the written decimals
};

// Drops the last `dropped` digits of a non-negative v. For 0.05 * 0.10 the product is 5 * 10 = 50,
// and (50 + 50) / 100 = 1, or 0.01; for 0.04 it is 40, and 90 / 100 = 0.
Exact half_up(Exact v, int dropped) {
    return (v + ten_to(dropped) / 2) / ten_to(dropped);
}

// A multiplication drops the decimals of both operands less those of the result: rate times weight
// has 6 + 3 - 2 = 7. Division truncates instead, so 2.00 / 3.00 is 200 * 100 / 300 = 66, or 0.66.
// A negative difference and a zero divisor map to 0, which expected_field turns into blanks.
const Reference kReferences[] = {
    {"add", kDecimalAdd, [](Exact a, Exact b) { return a + b; }},
    {"subtract", kDecimalSubtract, [](Exact a, Exact b) { return a > b ? a - b : Exact{0}; }},
    {"multiply", kDecimalMultiply, [](Exact a, Exact b) { return half_up(a * b, 2); }},
    {"divide", kDecimalDivide, [](Exact a, Exact b) { return b == 0 ? Exact{0} : a * 100 / b; }},
    {"rate multiply", kRateMultiply, [](Exact a, Exact b) { return half_up(a * b, 6); }},
    {"rate multiply fine", kRateMultiplyFine, [](Exact a, Exact b) { return half_up(a * b, 2); }},
    {"rate multiply weight", kRateMultiplyWeight,
     [](Exact a, Exact b) { return half_up(a * b, 7); }},
};

class OperandWriter {
  public:
    // Keeps a reference, so the generator must outlive the writer. Every pick advances it, and
    // adding or removing one changes all operands drawn afterwards.
    explicit OperandWriter(std::mt19937_64& random) : random_(random) {}

    // A value with `decimals` places and up to 13 integer digits.
    Exact value(int decimals) {
        const int integer_digits = pick(0, 13);
        Exact v = 0;
        // Digits may be leading zeros, so shorter values occur as well. The longest operand has 13
        // + 6 = 19 digits, and its product with a 16-digit one still fits in Exact.
        for (int i = 0; i < integer_digits + decimals; ++i) v = v * 10 + pick(0, 9);
        if (pick(0, 9) == 0) v = v / ten_to(decimals) * ten_to(decimals);  // whole numbers
        return v;
    }

    // The value as text: all decimals, trailing zero decimals left out, no point for a whole
    // number, no "0" before the point, blank-padded on the right.
    std::string text(Exact v, int decimals) {
        std::string integer = digits_of(v / ten_to(decimals));
        // Adding a power of ten and cutting off its leading 1 keeps the zeros after the point: 5
        // with two decimals becomes 105, then "05".
        std::string fraction = digits_of(v % ten_to(decimals) + ten_to(decimals)).substr(1);
        if (pick(0, 1) == 0)
            while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        // A zero integer part is left out about one time in three, giving forms such as ".50".
        // With the fraction trimmed away too, the text can be just "." or empty, which must still
        // read as zero.
        if (integer == "0" && pick(0, 2) == 0) integer.clear();
        std::string s = integer;
        if (!fraction.empty() || pick(0, 1) == 0) s += "." + fraction;
        return s + std::string(static_cast<std::size_t>(pick(0, 3)), ' ');
    }

    // Both ends are included.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  private:
    std::mt19937_64& random_;
};

// Builds the field the operation should leave: all result decimals written out, then blanks.
// Clearing a text that is too long also keeps the subtraction in the padding from wrapping round.
std::string expected_field(Exact result, int decimals, std::size_t width) {
    std::string s;
    if (result != 0) {
        s = digits_of(result / ten_to(decimals)) + "." +
            digits_of(result % ten_to(decimals) + ten_to(decimals)).substr(1);
        if (s.size() > width) s.clear();
    }
    return s + std::string(width - s.size(), ' ');
}

TEST(DecimalArithmetic, AgreesWithExactComputation) {
    // The fixed seed makes a failure repeatable with the same standard library; the distribution's
    // algorithm is left to the implementation, so another library may draw other operands.
    std::mt19937_64 random(19960315);
    OperandWriter writer(random);
    for (const auto& reference : kReferences) {
        const auto& op = reference.op;
        int failures = 0;
        // Gives up on an operation after ten mismatches, so one fault does not flood the output
        // with thousands of lines.
        for (int i = 0; i < 20000 && failures < 10; ++i) {
            Exact a = writer.value(op.first_decimals), b = writer.value(op.second_decimals);
            // Keeps the last three digits of one divisor in four, which yields large quotients and
            // sometimes a zero divisor.
            if (op.op == DecimalOperator::divide && writer.pick(0, 3) == 0) b %= 1000;  // small
            auto ta = writer.text(a, op.first_decimals), tb = writer.text(b, op.second_decimals);
            // Many of these widths are too narrow for the result, so the blank-on-overflow rule is
            // exercised along with the arithmetic.
            auto width = static_cast<std::size_t>(writer.pick(1, 26));
            auto expected = expected_field(reference.exact(a, b), op.result_decimals, width);
            auto got = calculate(op, ta, tb, width);
            if (got != expected) ++failures;
            EXPECT_EQ(got, expected) << reference.name << " \"" << ta << "\" \"" << tb << "\"";
        }
    }
}

}  // namespace
}  // namespace gtd::common
