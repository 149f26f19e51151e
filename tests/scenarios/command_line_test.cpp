// The gtd command line as the operator types it: what it refuses, and what it builds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenarios/gtd_process.hpp"
#include "scenarios/scratch.hpp"
#include "shell/host_settings.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Nothing is built or changed for a command line that is refused.
TEST(CommandLine, BadCommandLinesExitWithTwoAndSayWhy) {
    Scratch scratch;
    // The folder is never made here and all cases share the path, so one case that builds it makes
    // the existence check fail for the later cases too.
    const std::string root = (scratch.path() / "never").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is only a fragment to be found in stderr. Several values sit just past a limit:
    // 2026 is not a leap year, so 02-29 does not exist; 65536 is one more than 16 bits hold; and 2
    // * kPrinterBlockSize + 2 hex digits make one byte more than the block size.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--root"}, "--root needs a value"},
        {{"--root", ""}, "--root takes a path, not ''"},
        {{"--headless", "--date", "2026-13-01"}, "--date takes"},
        {{"--headless", "--date", "2026-02-29"}, "--date takes"},
        {{"--headless", "--date", "1979-12-31"}, "--date takes"},
        {{"--headless", "--date", "26-01-15"}, "--date takes"},
        {{"--headless", "--time", "24:00:00"}, "--time takes"},
        {{"--headless", "--time", "9:00:00"}, "--time takes"},
        {{"--setting", "0=yes"}, "--setting takes"},
        {{"--setting", "9=no"}, "--setting takes"},
        {{"--setting", "3=maybe"}, "--setting takes"},
        {{"--setting", "3"}, "--setting takes"},
        {{"--printer-block", "1B4"}, "even number"},
        {{"--printer-block", "1G"}, "hexadecimal"},
        {{"--printer-block", std::string(2 * shell::HostSettings::kPrinterBlockSize + 2, '0')},
         "at most"},
        {{"--drives", "3"}, "--drives takes"},
        {{"--host-version", "65536"}, "--host-version takes"},
        {{"--host-version", "-1"}, "--host-version takes"},
        {{"--keys", "script.keys"}, "need --headless"},
        {{"--date", "2026-01-15"}, "need --headless"},
        {{"declar", "x1"}, "start mode"},
        {{"declar", "1", "2"}, "unexpected argument '2'"},
        {{"nosuch"}, "no program named 'nosuch'"},
        {{"--headless", "--keys", (scratch.path() / "missing.keys").string()}, "cannot read"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--root", root};
        // The case's arguments follow a valid --root, so the case {"--root"} runs as "--root
        // <path> --root" and it is the second, bare option that must be refused.
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = run_gtd(args);
        std::string shown = testing::PrintToString(c.args);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_THAT(run.err, HasSubstr(c.message)) << shown;
        EXPECT_FALSE(fs::exists(root)) << shown;
    }
}

// A key script is any readable file: a device, a pipe.
TEST(CommandLine, KeysComeFromDevicesAndPipes) {
    Scratch scratch;
    const std::string root = (scratch.path() / "root").string();
    auto from_null = run_gtd({"--root", root, "--headless", "--keys", "/dev/null"});
    EXPECT_EQ(from_null.status, 124) << from_null.err;  // an empty script: the menu waits
    // The shell returns the status of the last command in the pipeline, so the status checked is
    // the program's and not printf's. The script text is printf's format string, so a percent sign
    // or backslash added to it would be interpreted. The single quotes keep a path with spaces in
    // one piece.
    auto from_pipe = run_process({"/bin/sh", "-c",
                                  "printf 'F10 \"Д\"' | '" GTD_BINARY "' --root '" + root +
                                      "' --headless --keys /dev/stdin"});
    EXPECT_EQ(from_pipe.status, 0) << from_pipe.err;  // F10 and yes: the operator left
    // A folder exists but cannot be read as a file, so it must end with 2 at once instead of
    // passing for an empty script and waiting with 124.
    auto from_folder = run_gtd({"--root", root, "--headless", "--keys", scratch.path().string()});
    EXPECT_EQ(from_folder.status, 2);
    EXPECT_THAT(from_folder.err, HasSubstr("cannot read"));
}

// What the host keeps goes only into an installation (or a new one in an empty folder).
TEST(CommandLine, SettingsRefuseAFolderThatIsNoInstallation) {
    Scratch scratch;
    const fs::path foreign = scratch.path() / "papers";
    fs::create_directories(foreign);
    // One unrelated file is enough to make the folder neither empty nor an installation.
    std::ofstream(foreign / "letter.txt") << "not an installation\n";
    // The first element spells out its type because the list's element type is deduced from it;
    // the second pair of braces then converts to the same type.
    for (std::vector<std::string> option :
         {std::vector<std::string>{"--setting", "4=yes"}, {"--printer-block", "0c"}}) {
        std::vector<std::string> args = {"--root", foreign.string(), "--headless"};
        args.insert(args.end(), option.begin(), option.end());
        auto run = run_gtd(args);
        EXPECT_EQ(run.status, 2) << option[0];
        EXPECT_THAT(run.err, HasSubstr("neither empty nor an installation")) << option[0];
        EXPECT_FALSE(fs::exists(foreign / "host")) << option[0];
    }
    // An empty folder becomes an installation that keeps the setting.
    const fs::path empty = scratch.path() / "empty";
    fs::create_directories(empty);
    auto run = run_gtd({"--root", empty.string(), "--headless", "--setting", "4=yes"});
    // Without a key script the accepted run ends in 124, like the empty script in the test above;
    // a refusal would give 2.
    EXPECT_EQ(run.status, 124) << run.err;
    // The setting is read back from the folder after the process has ended, so it must have
    // reached the disk.
    EXPECT_TRUE(shell::HostSettings(dos::Beneath(empty)).yes(4));
}

// Options are looked for as substrings, so order and layout of the help are free. The list is kept
// by hand: a new option is not checked until it is added here.
TEST(CommandLine, HelpListsTheOptions) {
    auto run = run_gtd({"--help"});
    EXPECT_EQ(run.status, 0);
    for (auto option : {"--root", "--new-root", "--headless", "--keys", "--screens", "--date",
                        "--time", "--setting", "--printer-block", "--printer-offline", "--drives",
                        "--drive-a", "--drive-b", "--host-version"})
        EXPECT_THAT(run.out, HasSubstr(option));
}

// A command asked for --help prints its own line and does nothing else; after "--" the word
// is the command's data (a text to find).
TEST(CommandLine, ACommandsHelpGivesItsLine) {
    for (auto [command, synopsis] :
         {std::pair{"export", "--format csv|json"}, std::pair{"find", "--root DIR TEXT"}}) {
        // The root does not exist, so status 0 with an empty stderr shows that help is answered
        // without needing an installation.
        auto run = run_gtd({command, "--root", "/nonexistent-root", "--help"});
        EXPECT_EQ(run.status, 0) << command << ": " << run.err;
        EXPECT_THAT(run.out, HasSubstr(std::string("usage: gtd ") + command)) << command;
        EXPECT_THAT(run.out, HasSubstr(synopsis)) << command;
        EXPECT_EQ(run.err, "") << command;
    }
    auto data = run_gtd({"find", "--root", "/nonexistent-root", "--", "--help"});
    // Here the command line itself is accepted and the work fails, which gives 1; a refused
    // command line gives 2.
    EXPECT_EQ(data.status, 1);
    EXPECT_THAT(data.err, HasSubstr("no installation"));
}

TEST(CommandLine, NewRootBuildsADemoInstallationAndRefusesAFullFolder) {
    Scratch scratch;
    fs::path root = scratch.path() / "demo";
    auto built = run_gtd({"--new-root", root.string()});
    ASSERT_EQ(built.status, 0) << built.err;
    for (auto file : {"dat/declar.exe", "dat/eva.pal", "host/host.ini"})
        EXPECT_TRUE(fs::exists(root / file)) << file;

    // The same command now meets the folder the first run filled, so this step depends on the
    // build above having succeeded.
    auto again = run_gtd({"--new-root", root.string()});
    EXPECT_EQ(again.status, 1);
    EXPECT_THAT(again.err, HasSubstr("not empty"));
    EXPECT_TRUE(fs::exists(root / "dat/eva.pal")) << "the full folder is left alone";

    // A program name beside --new-root is a command line error, hence 2 and no folder, unlike the
    // full folder's 1.
    auto with_more = run_gtd({"--new-root", (scratch.path() / "other").string(), "declar"});
    EXPECT_EQ(with_more.status, 2);
    EXPECT_FALSE(fs::exists(scratch.path() / "other"));
}

}  // namespace
}  // namespace gtd::test
