// The declaration check's window through the gtd binary: while it waits between goods items
// and at its end, its bottom line says which key does what.
#include <gtest/gtest.h>

#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

using CheckWindow = Scenario;

TEST_F(CheckWindow, ItsBottomLineSaysWhatAKeyDoes) {
    auto played =
        play("Enter click 39 8 \"2\" Tab F8 screen Enter screen Enter screen", {"declar", "1"});
    ASSERT_GE(played.dumps.size(), 3u) << played.err;
    constexpr int kBottom = 20;  // the window's frame
    for (int item = 0; item < 2; ++item)
        EXPECT_NE(played.dumps[static_cast<std::size_t>(item)].row(kBottom).find(
                      "╚═ Любая клавиша - следующий товар   Esc - выход ═╝"),
                  std::string::npos)
            << "after item " << item + 1 << "\n"
            << played.dumps[static_cast<std::size_t>(item)].text();
    const Dump& closing = played.dumps[2];
    EXPECT_TRUE(closing.contains("Процедура проверки обнаружила")) << closing.text();
    EXPECT_NE(closing.row(kBottom).find("═ Любая клавиша - выход ═"), std::string::npos)
        << closing.text();
}

}  // namespace
}  // namespace gtd::test
