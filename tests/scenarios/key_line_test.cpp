// Row 24 of the form through the gtd binary: every window opened over the form gives back the
// key line it found when it closes, whichever way it is left.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

using KeyLine = Scenario;

TEST_F(KeyLine, EachWindowOfTheFormPutsBackTheKeyLineItFound) {
    // A new declaration of three goods items, or the demo declaration 3 with its box B lines.
    const std::string three_items = "Enter click 39 8 \"3\" Tab ";
    const std::string declaration_3 = "Down Down Enter ";
    struct Case {
        std::string window, opening, keys;
        std::vector<std::string> args;
    };
    const std::vector<std::string> new_one = {"declar", "1"};
    const std::vector<std::string> stored = {"--date", "2026-03-20", "declar", "0"};
    const Case cases[] = {
        {"goods item jump, a number past the last", three_items, "Ctrl-F4 \"5\" Enter", new_one},
        {"goods item jump, Esc", three_items, "Ctrl-F4 Esc", new_one},
        {"print menu, Esc", three_items, "F5 Esc", new_one},
        {"range of goods items, Esc", three_items, "Ctrl-T Esc", new_one},
        {"range of sheets, Esc", three_items, "Ctrl-L Esc", new_one},
        {"range from the print menu, Esc", three_items, "F5 Down Down Enter Esc", new_one},
        {"check, Esc between goods items", three_items, "F8 Esc", new_one},
        {"calculator, Esc", three_items, "F4 Esc", new_one},
        {"calendar, Esc", three_items, "F3 Esc", new_one},
        {"help, Esc", three_items, "F1 Esc", new_one},
        {"goods summary, Esc", three_items, "F9 Esc", new_one},
        {"dictionary chooser, Esc", three_items, "click 74 1 F2 Esc", new_one},
        {"payment orders from the print menu", declaration_3,
         "F5 Down Down Down Down Enter \"1\" Enter", stored},
        {"payment orders, Ctrl-F", declaration_3, "Ctrl-F \"1\" Enter", stored},
    };
    for (const auto& c : cases) {
        const auto played = play(c.opening + "screen " + c.keys + " screen", c.args);
        ASSERT_GE(played.dumps.size(), 2u) << c.window << "\n" << played.err;
        const Dump& before = played.dumps[0];
        const Dump& after = played.dumps[1];
        EXPECT_EQ(after.row(24), before.row(24)) << c.window << "\n" << after.text();
    }
}

}  // namespace
}  // namespace gtd::test
