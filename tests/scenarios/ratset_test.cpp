// _ratset through the gtd binary on the demo root: a rate changed on one code's screen and a
// rate filled into a heading are what the rate card shows next; the main menu and the form
// editor start it.
#include <gtest/gtest.h>

#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

using RateEditor = Scenario;

const std::vector<std::string> kRateEditor = {"_ratset", "0"};
const std::vector<std::string> kBrowser = {"_nomvw", "0"};

TEST_F(RateEditor, AChangedRateIsWhatTheRateCardShowsNext) {
    // 84.71.30.000: preferential duty 2 becomes 7; then the whole heading 8471 gets an excise
    // of 3 per cent on the group screen (start code, end code, then the excise per cent).
    auto edited = play(
        "F7 \"847130000\" Enter Enter \"7\" F9 screen "
        "F5 \"8471\" Tab Tab \"3\" F9 screen F10",
        kRateEditor);
    ASSERT_EQ(edited.status, 0) << edited.err;
    ASSERT_GE(edited.dumps.size(), 2u);
    EXPECT_TRUE(edited.dumps[0].contains("║847130000│7       │5      │")) << edited.dumps[0].text();
    EXPECT_TRUE(edited.dumps[1].contains("║847141000│5       │10     │        │       │3      │"))
        << edited.dumps[1].text();
    EXPECT_TRUE(edited.dumps[1].contains("║851711000│10      │20     │        │       │       │"))
        << edited.dumps[1].text();

    auto card = play("F6 \"847130000\" Enter Enter screen Esc F10", kBrowser);
    ASSERT_GE(card.dumps.size(), 1u) << card.err;
    EXPECT_TRUE(card.dumps[0].contains("Справочная информация по коду 84.71.30.000"))
        << card.dumps[0].text();
    EXPECT_TRUE(card.dumps[0].contains("Пошлина льготная │7      │")) << card.dumps[0].text();
    EXPECT_TRUE(card.dumps[0].contains("Акцизный сбор    │3      │")) << card.dumps[0].text();
}

TEST_F(RateEditor, StartsFromTheMainMenuAndFromTheForm) {
    const std::string job = keys_to_job("Пошлины, режимы, нормативы");
    ASSERT_FALSE(job.empty());
    auto from_menu = play(job + "screen F1 screen");
    ASSERT_GE(from_menu.dumps.size(), 2u) << from_menu.err;
    EXPECT_TRUE(from_menu.dumps[0].contains("П О Ш Л И Н Ы  -  Р Е Ж И М Ы"))
        << from_menu.dumps[0].text();
    EXPECT_TRUE(from_menu.dumps[1].contains("РЕДАКТОР СТАВОК")) << from_menu.dumps[1].text();

    auto from_form = play("Enter Alt-F7 screen", {"declar", "1"});
    ASSERT_GE(from_form.dumps.size(), 1u) << from_form.err;
    EXPECT_TRUE(from_form.dumps[0].contains("║010111000│")) << from_form.dumps[0].text();
}

}  // namespace
}  // namespace gtd::test
