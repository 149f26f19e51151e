/*
 * Checks that parse_command_line turns argument lists into a CommandLine or an error text, and
 * that default_root picks a directory from two environment-like strings. The tests go through the
 * small parse helper, look at ok() first, and then read either the filled line or the error.
 * Accepted lines are compared field by field, while rejected ones are matched by a fragment of
 * their message, so the wording around that fragment can change freely.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gtd {
namespace {

// Takes the vector by value so a test can pass a braced list. The views point at string literals,
// which outlive the call.
ParsedCommandLine parse(std::vector<std::string_view> args) {
    return parse_command_line(args);
}

TEST(CommandLineParse, GoodLinesFillTheirFields) {
    auto p = parse({"--root",
                    "/r",
                    "--headless",
                    "--keys",
                    "k",
                    "--screens",
                    "s",
                    "--date",
                    "2024-02-29",
                    "--time",
                    "23:59:58",
                    "--setting",
                    "3=yes",
                    "--setting",
                    "8=no",
                    "--printer-block",
                    "2a00",
                    "--printer-offline",
                    "--drives",
                    "1",
                    "--drive-a",
                    "/a",
                    "--host-version",
                    "2",
                    "declar",
                    "13"});
    // An ASSERT, since the field checks below mean nothing if the line was refused; the error text
    // is printed to show why.
    ASSERT_TRUE(p.ok()) << p.error;
    const CommandLine& l = p.line;
    EXPECT_EQ(l.root, std::filesystem::path("/r"));
    EXPECT_TRUE(l.headless);
    EXPECT_EQ(l.keys, std::filesystem::path("k"));
    EXPECT_EQ(l.screens, std::filesystem::path("s"));
    ASSERT_TRUE(l.date);
    EXPECT_EQ(l.date->year, 2024);
    EXPECT_EQ(l.date->month, 2);
    EXPECT_EQ(l.date->day, 29);
    EXPECT_EQ(l.date->weekday, 4) << "29 February 2024 was a Thursday";
    ASSERT_TRUE(l.time);
    EXPECT_EQ(l.time->hour, 23);
    EXPECT_EQ(l.time->second, 58);
    // The size must hold before the elements are indexed below, so this one stops the test too.
    ASSERT_EQ(l.settings.size(), 2u);
    EXPECT_EQ(l.settings[0].number, 3);
    EXPECT_TRUE(l.settings[0].yes);
    EXPECT_FALSE(l.settings[1].yes);
    // Two hexadecimal digits make one byte, in the order written: "2a00" gives 2A, then 00.
    EXPECT_EQ(l.printer_block, (std::vector<std::uint8_t>{0x2A, 0x00}));
    EXPECT_TRUE(l.printer_offline);
    EXPECT_EQ(l.drives, 1);
    EXPECT_EQ(l.drive_a, std::filesystem::path("/a"));
    EXPECT_EQ(l.host_version, 2);
    EXPECT_EQ(l.program, "declar");
    EXPECT_EQ(l.start_mode, 13);

    auto menu = parse({});
    ASSERT_TRUE(menu.ok());
    EXPECT_TRUE(menu.line.program.empty()) << "no program: the main menu";
    EXPECT_TRUE(parse({"--help", "--keys", "k"}).ok()) << "help is shown whatever else is there";
    EXPECT_TRUE(parse({"--new-root", "/d"}).ok());
}

TEST(CommandLineParse, BadLinesSayWhatIsWrong) {
    struct Case {
        // Dates fail in two ways: 2023-02-29 is well formed but not a real day and gets the range
        // message, while 2024-2-1 lacks the padding zeros and gets the format message.
        std::vector<std::string_view> args;
        std::string says;
    } cases[] = {
        {{"--colour"}, "unknown option --colour"},
        {{"--root"}, "--root needs a value"},
        {{"--headless", "--date", "2023-02-29"}, "a date between"},
        {{"--headless", "--date", "1979-12-31"}, "a date between"},
        {{"--headless", "--date", "2024-2-1"}, "a date as YYYY-MM-DD"},
        {{"--headless", "--time", "24:00:00"}, "a time as HH:MM:SS"},
        {{"--setting", "9=yes"}, "N from 1 to 8"},
        {{"--setting", "2=maybe"}, "N from 1 to 8"},
        {{"--printer-block", "2a0"}, "an even number"},
        {{"--printer-block", "2a0000"}, "at most 2 bytes"},
        {{"--printer-block", "zz"}, "hexadecimal digits only"},
        {{"declar", "65536"}, "start mode must be a number from 0 to 65535"},
        {{"declar", "1", "2"}, "unexpected argument '2'"},
        {{"--keys", "k"}, "need --headless"},
        {{"--key-times", "t"}, "need --headless"},
        {{"--new-root", "/d", "declar"}, "takes nothing else"},
    };
    for (const auto& c : cases) {
        auto p = parse(c.args);
        EXPECT_FALSE(p.ok()) << c.says;
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
    }
}

// A non-empty first argument is taken as it stands; otherwise the second gets /.local/share/gtd
// appended. Null and empty count alike, and with neither there is no default.
TEST(CommandLineParse, DefaultRootFromTheEnvironment) {
    EXPECT_EQ(default_root("/g", "/home/u"), std::filesystem::path("/g"));
    EXPECT_EQ(default_root("", "/home/u"), std::filesystem::path("/home/u/.local/share/gtd"));
    EXPECT_EQ(default_root(nullptr, "/home/u"), std::filesystem::path("/home/u/.local/share/gtd"));
    EXPECT_EQ(default_root(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(default_root("", ""), std::nullopt);
}

}  // namespace
}  // namespace gtd
