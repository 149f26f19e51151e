// The settings-file editor started from the main menu on the demo settings files: a choice
// fills its dependent entries, F2 without a link tells so, F9 keeps everything else.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/test_bytes.hpp"
#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"
#include "platform/dos/files.hpp"
#include "platform/text/cp866.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

using test::Bytes;

constexpr std::string_view kSettingsFiles = "Настройки";

class OptsetScenario : public Scenario {
  protected:
    // Keys that start the settings-file editor on one file of its sub-menu.
    std::string keys_to_job(std::string_view title) {
        return Scenario::keys_to_job(title, kSettingsFiles);
    }

    Bytes settings(std::string_view dos_path) {
        dos::Files files(dos::DriveMap{root(), root() / "host" / "a", root() / "host" / "b"});
        return formats::descrambled(files.read_file(dos_path).value_or({}));
    }
};

using test::cp;

TEST_F(OptsetScenario, ChoosingTheCurrencyFillsItsCodeAndLettersAndF9KeepsTheRest) {
    const std::string start = keys_to_job("Общие настройки (cnf\\system.cnf)");
    ASSERT_FALSE(start.empty());
    Bytes expected = settings("cnf\\system.cnf");
    // Entry 4 is chosen from the currencies, the US dollar found by typing its name.
    const auto played = play(
        start + "screen Down Down Down F2 \"Доллар\" screen Enter screen Up F2 screen Enter F9");
    EXPECT_EQ(played.status, 124) << "back in the sub-menu\n" << played.err;
    ASSERT_GE(played.dumps.size(), 4u);

    const Dump& window = played.dumps[0];
    EXPECT_TRUE(window.contains(" ОБЩИЕ НАСТРОЙКИ ")) << window.text();
    EXPECT_TRUE(window.contains(" Код национальной валюты 000 ")) << window.text();
    EXPECT_TRUE(played.dumps[1].contains("Доллар США")) << played.dumps[1].text();
    const Dump& chosen = played.dumps[2];
    EXPECT_TRUE(chosen.contains(" Национальная валюта Доллар США ")) << chosen.text();
    EXPECT_TRUE(chosen.contains(" Код национальной валюты 001 ")) << chosen.text();
    EXPECT_TRUE(chosen.contains(" Буквенный код национальной валюты USD ")) << chosen.text();
    EXPECT_TRUE(played.dumps[3].contains(" НЕТ ПОДСКАЗКИ ")) << "entry 3 has no choice\n"
                                                             << played.dumps[3].text();

    ASSERT_TRUE(formats::replace_value(expected, 4, cp("Доллар США")));
    ASSERT_TRUE(formats::replace_value(expected, 5, cp("001")));
    ASSERT_TRUE(formats::replace_value(expected, 7, cp("USD")));
    EXPECT_EQ(settings("cnf\\system.cnf"), expected);
}

TEST_F(OptsetScenario, TypedValuesStayAtTheirWidthAndEscWritesNothing) {
    const std::string start = keys_to_job("Параметры печати (cnf\\prnpar.cnf)");
    ASSERT_FALSE(start.empty());
    const Bytes before = settings("cnf\\prnpar.cnf");

    auto played = play(start + "\"7\" Esc");
    EXPECT_EQ(settings("cnf\\prnpar.cnf"), before);

    // Typing beyond the width of entry 1 (one character) does not grow the file.
    played = play(start + "\"35\" Enter \" 12\" F9 screen");
    EXPECT_TRUE(played.dumps.back().contains("ГЛАВНОЕ МЕНЮ")) << played.dumps.back().text();
    Bytes expected = before;
    ASSERT_TRUE(formats::replace_value(expected, 1, cp("5")));
    ASSERT_TRUE(formats::replace_value(expected, 2, cp(" 12")));
    EXPECT_EQ(settings("cnf\\prnpar.cnf"), expected);
}

}  // namespace
}  // namespace gtd::test
