// The suite as the operator starts it: the main menu, program runs and what ends them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "scenarios/scenario.hpp"
#include "shell/host_settings.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

using MainMenu = Scenario;

// An empty key script leaves the menu waiting, so the run ends with 124 instead of 0; the screen
// examined is the last one the run left.
TEST_F(MainMenu, FirstScreenListsTheJobsWithTheirPrograms) {
    auto played = play("");
    EXPECT_EQ(played.status, 124) << "the menu was still waiting for a key";
    const Dump& screen = played.final_screen();
    EXPECT_TRUE(screen.contains(" ГЛАВНОЕ МЕНЮ ")) << screen.text();
    for (auto job :
         {"Новая декларация", "Открыть старую декларацию", "Печать платежного поручения"}) {
        // Both texts must stand in the same screen line: a job in one line and "declar" in another
        // would not count, since the program belongs to its job.
        bool listed = false;
        for (const auto& line : screen.lines)
            listed = listed || (line.find(job) != std::string::npos &&
                                line.find("declar") != std::string::npos);
        EXPECT_TRUE(listed) << job << "\n" << screen.text();
    }
    EXPECT_THAT(screen.row(24), HasSubstr("10Выход")) << screen.text();
}

// F10 only raises the question, and "screen" dumps it before the answer is typed. Status 0
// therefore shows that the answer ended the program: a script that ran out with the menu still
// waiting would give 124.
TEST_F(MainMenu, LeavingAfterTheQuestionEndsWithZero) {
    auto played = play("F10 screen \"Д\"");
    EXPECT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 1u);
    EXPECT_TRUE(played.dumps.front().contains("Выйти из системы?")) << played.dumps.front().text();
}

// The virtual clock of a headless run stands at --date.
TEST_F(MainMenu, TheCalendarShowsTheDateOfTheRun) {
    auto played = play("F3 screen", {"--date", "2027-03-05"});
    ASSERT_GE(played.dumps.size(), 1u);
    EXPECT_TRUE(played.dumps.front().contains("Март 2027")) << played.dumps.front().text();
}

// What a program run ends with is gtd's exit status.
TEST_F(Scenario, ExitStatusIsTheProgramsOrScriptEnded) {
    // One run of the table: the key script, the arguments after it, the exit status expected and a
    // text to look for.
    struct Case {
        std::string keys;
        std::vector<std::string> args;
        int status;
        std::string shown;  // on one of the screens
    };
    const Case cases[] = {
        {"", {"declar", "1"}, 124, "Импорт"},  // waits in the declaration type chooser
        {"", {"declar", "2"}, 0, ""},          // a start mode that does nothing
        {"screen Enter", {"--host-version", "3", "declar", "1"}, 1, "версии"},
    };
    for (const auto& c : cases) {
        auto played = play(c.keys, c.args);
        std::string shown = testing::PrintToString(c.args);
        EXPECT_EQ(played.status, c.status) << shown << "\n" << played.err;
        // One matching dump is enough, whichever moment it was taken at. With no dumps at all
        // any_of is false, so a run that shows nothing fails here even when its status is right.
        EXPECT_TRUE(std::any_of(played.dumps.begin(), played.dumps.end(),
                                [&](const Dump& d) { return d.contains(c.shown); }))
            << shown << "\n"
            << played.final_screen().text();
    }
}

// Settings given on the command line are the host's from then on.
TEST_F(Scenario, SettingsAndPrinterBlockAreKeptInTheRoot) {
    // Setting 6 is given twice with opposite values to fix the order in which repeated options
    // apply: yes, then no, leaves no.
    auto played = play("", {"--setting", "4=yes", "--setting", "6=yes", "--setting", "6=no",
                            "--printer-block", "0c"});
    EXPECT_EQ(played.status, 124) << played.err;
    // Read back from the root's files after the process has ended, so a value held only in the
    // running program would not be found.
    shell::HostSettings settings{dos::Beneath(root())};
    EXPECT_TRUE(settings.yes(4));
    EXPECT_FALSE(settings.yes(6)) << "the last word counts";
    auto block = settings.printer_block();
    // The argument is read as hexadecimal: "0c" becomes the single byte 0x0C at the start of the
    // block.
    EXPECT_EQ(block[0], 0x0C);
    EXPECT_TRUE(std::all_of(block.begin() + 1, block.end(), [](auto b) { return b == 0; }))
        << "the rest of the block is cleared";
}

TEST_F(Scenario, WithoutATerminalOnlyHeadlessRunsWork) {
    // Started through run_gtd with no headless option; the test collects the output, so the
    // program has no terminal to draw on.
    auto run = run_gtd({"--root", root().string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("not a terminal"));
}

TEST_F(Scenario, KeyScriptFaultsAreBadCommandLines) {
    // The first key is valid and the second is not, so one unknown name is enough to refuse the
    // script with status 2.
    auto played = play("Enter\nNoSuchKey\n");
    EXPECT_EQ(played.status, 2);
    EXPECT_THAT(played.err, HasSubstr("key script line"));
}

// Wherever the root is taken from, a missing one is built first.
TEST(MissingRoot, IsBuiltAsTheDemoInstallation) {
    Scratch scratch;
    fs::path keys = scratch.path() / "empty.keys";
    // The temporary stream creates the file and closes it at once, leaving an existing script with
    // no keys.
    std::ofstream{keys};
    struct Case {
        std::vector<std::string> args, environment;
        fs::path root;
    };
    // The root comes from the option, then from GTD_ROOT, then from HOME. The last case lists
    // GTD_ROOT bare to remove it, otherwise a value inherited from the tester's environment could
    // be used instead of HOME.
    const Case cases[] = {
        {{"--root", (scratch.path() / "given").string()}, {}, scratch.path() / "given"},
        {{}, {"GTD_ROOT=" + (scratch.path() / "env").string()}, scratch.path() / "env"},
        {{},
         {"GTD_ROOT", "HOME=" + (scratch.path() / "home").string()},
         scratch.path() / "home/.local/share/gtd"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--headless", "--keys", keys.string()});
        auto run = run_gtd(args, c.environment);
        // 124 means the run got as far as waiting for a key, so the root was built and then used
        // in the same start.
        EXPECT_EQ(run.status, 124) << c.root << "\n" << run.err;
        EXPECT_TRUE(fs::exists(c.root / "dat/declar.exe")) << c.root;
        EXPECT_TRUE(fs::exists(c.root / "cnf/system.cnf")) << c.root;
    }
}

}  // namespace
}  // namespace gtd::test
