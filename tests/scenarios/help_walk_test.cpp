// F1 in every window that offers it: the host's help window opens with the text of the topic
// that window stands for, never the message that there is none.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

constexpr std::string_view kHelpTitle = " ПОМОЩЬ ";
constexpr std::string_view kNoHelp = "Справка по этой теме отсутствует";

// The first line of a topic's text with its blanks trimmed: what its window shows first.
std::string first_line(const std::string& topic) {
    std::ifstream in(std::string(GTD_SOURCE_DIR) + "/data/help/" + topic + ".txt");
    for (std::string line; std::getline(in, line);) {
        const auto begin = line.find_first_not_of(' ');
        if (begin == std::string::npos) continue;
        return line.substr(begin, line.find_last_not_of(' ') + 1 - begin);
    }
    return {};
}

using HelpWalk = Scenario;

TEST_F(HelpWalk, F1AnswersInEveryWindowWithItsTopic) {
    struct Window {
        std::string name;
        std::vector<std::string> args;  // program and start mode, or none for the main menu
        std::string keys;               // from its start to the window
        std::string topic;              // empty: the current field's own topic
    };
    const std::vector<Window> windows = {
        {"main menu", {}, "", "menu"},
        {"dictionaries sub-menu", {}, keys_to_job("Справочники"), "recedt"},
        {"settings sub-menu", {}, keys_to_job("Настройки"), "optset"},
        {"calculator", {}, "F4", "calc"},
        {"calendar", {}, "F3", "calendar"},
        {"typewriter", {}, "F2", "typewrt"},
        {"declaration type chooser", {"declar", "1"}, "", "oldtyp"},
        {"form", {"declar", "1"}, "Enter", ""},
        {"goods summary", {"declar", "1"}, "Enter click 39 8 \"2\" Tab F9", "svodka"},
        {"declaration list", {"_dolist", "0"}, "", "dolistl"},
        {"dictionary table", {}, keys_to_job("Страны мира", "Справочники"), "earth"},
        {"dictionary record", {}, keys_to_job("Страны мира", "Справочники") + "Enter", "earth"},
        {"settings file",
         {},
         keys_to_job("Общие настройки (cnf\\system.cnf)", "Настройки"),
         "system"},
        {"notebook", {"_notepd", "0"}, "", "notepd"},
        {"law texts", {"_lawbk", "0"}, "", "lawbk"},
        {"calendar and plans", {"_daybk", "0"}, "", "daybk"},
        {"payment table", {"paytyp", "0"}, "", "epla"},
        {"host settings", {"_prefs", "0"}, "", "sysedi"},
        {"screen colours", {}, keys_to_job("Настройка цветов экрана"), "palitra"},
        {"window colours", {}, keys_to_job("Настройка цвета окон"), "edicolor"},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        if (w.keys.empty() && w.args.empty() && w.name != "main menu") ADD_FAILURE() << "no way";
        const auto played = play(w.keys + " F1 screen", w.args);
        ASSERT_FALSE(played.dumps.empty()) << played.err;
        const Dump& shown = played.dumps.front();
        EXPECT_TRUE(shown.contains(kHelpTitle)) << shown.text();
        EXPECT_FALSE(shown.contains(kNoHelp)) << shown.text();
        if (!w.topic.empty()) {
            const std::string line = first_line(w.topic);
            ASSERT_FALSE(line.empty()) << "no text for " << w.topic;
            EXPECT_TRUE(shown.contains(line)) << w.topic << ": " << line << "\n" << shown.text();
        }
    }
}

}  // namespace
}  // namespace gtd::test
