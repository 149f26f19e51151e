// The host's calculator (F4 in the main menu) after a result: a digit starts a new expression,
// an operator continues from the result, other keys go on editing.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

using Calculator = Scenario;

TEST_F(Calculator, TheNextExpressionAfterAResult) {
    struct Case {
        std::string keys, expression, result;
    };
    const Case cases[] = {
        {R"("2*3" Enter "5" Enter)", "║ 5 ", "= 5 "},
        {R"("2*3" Enter "+1" Enter)", "║ 6+1 ", "= 7 "},
        {R"("2*3" Enter "/4" Enter "*2" Enter)", "║ 1.5*2 ", "= 3 "},
        {R"("10-4" Enter "(1+1)*3" Enter)", "║ (1+1)*3 ", "= 6 "},
        {R"("2*3" Enter Backspace "4" Enter)", "║ 2*4 ", "= 8 "},        // goes on editing
        {R"("1/0" Enter "+1" Enter)", "║ 1/0+1 ", "= Деление на ноль"},  // no result
    };
    for (const auto& c : cases) {
        const Dump shown = play("F4 " + c.keys + " screen").dumps.front();
        EXPECT_TRUE(shown.contains(c.expression)) << c.keys << "\n" << shown.text();
        EXPECT_TRUE(shown.contains(c.result)) << c.keys << "\n" << shown.text();
    }
}

// F4 of the form: the result goes into the current field (box 48) on a second Enter, and
// nothing goes there when the calculator is left with Esc.
TEST_F(Calculator, OnlyATakenResultGoesIntoTheField) {
    const std::string box48 = "Enter PgDn PgDn click 69 1 ";
    const auto left = play(box48 + "F4 \"2*3+251.5\" Enter Esc screen", {"declar", "1"});
    const Dump& after_esc = left.dumps.at(0);
    EXPECT_FALSE(after_esc.row(1).find("257.5") != std::string::npos) << after_esc.text();
    const auto taken = play(box48 + "F4 \"2*3+251.5\" Enter Enter screen", {"declar", "1"});
    const Dump& after_enter = taken.dumps.at(0);
    EXPECT_NE(after_enter.row(1).find("48.Отсрочка платежей 257.5"), std::string::npos)
        << after_enter.text();
}

}  // namespace
}  // namespace gtd::test
