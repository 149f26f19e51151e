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
    const std::string root = (scratch.path() / "never").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--root"}, "--root needs a value"},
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
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = run_gtd(args);
        std::string shown = testing::PrintToString(c.args);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_THAT(run.err, HasSubstr(c.message)) << shown;
        EXPECT_FALSE(fs::exists(root)) << shown;
    }
}

TEST(CommandLine, HelpListsTheOptions) {
    auto run = run_gtd({"--help"});
    EXPECT_EQ(run.status, 0);
    for (auto option : {"--root", "--new-root", "--headless", "--keys", "--screens", "--date",
                        "--time", "--setting", "--printer-block", "--printer-offline", "--drives",
                        "--drive-a", "--drive-b", "--host-version"})
        EXPECT_THAT(run.out, HasSubstr(option));
}

TEST(CommandLine, NewRootBuildsADemoInstallationAndRefusesAFullFolder) {
    Scratch scratch;
    fs::path root = scratch.path() / "demo";
    auto built = run_gtd({"--new-root", root.string()});
    ASSERT_EQ(built.status, 0) << built.err;
    for (auto file : {"dat/declar.exe", "dat/eva.pal", "host/host.ini"})
        EXPECT_TRUE(fs::exists(root / file)) << file;

    auto again = run_gtd({"--new-root", root.string()});
    EXPECT_EQ(again.status, 1);
    EXPECT_THAT(again.err, HasSubstr("not empty"));
    EXPECT_TRUE(fs::exists(root / "dat/eva.pal")) << "the full folder is left alone";

    auto with_more = run_gtd({"--new-root", (scratch.path() / "other").string(), "declar"});
    EXPECT_EQ(with_more.status, 2);
    EXPECT_FALSE(fs::exists(scratch.path() / "other"));
}

}  // namespace
}  // namespace gtd::test
