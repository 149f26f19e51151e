#include "customs/check_digit.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"

namespace gtd::common {
namespace {

TEST(EnterpriseCode, CheckDigit) {
    struct Case {
        std::string_view code;
        std::uint16_t result;
    } cases[] = {
        {"        ", kDone},      // left blank
        {"12345678", kDone},      // weights 1..7: 140 mod 11 = 8
        {"12345670", kNotFound},  // wrong check digit
        {"76317064", kDone},      // first sum leaves 10, weights 3..9 give 4
        {"76317060", kNotFound},  //
        {"98805860", kDone},      // both sums leave 10: check digit 0
        {"98805861", kNotFound},  //
        {"1234567 ", kNotFound},  // seven digits and a space
        {"   45678", kNotFound},  // spaces mixed with digits
        {"1234A678", kNotFound},  // neither digit nor space
        {"1234567", kNotFound},   // too short
        {"123456789", kDone},     // only the first eight characters count
    };
    for (auto c : cases)
        EXPECT_EQ(check_enterprise_code(test::bytes(c.code)), c.result) << '"' << c.code << '"';
}

}  // namespace
}  // namespace gtd::common
