/*
 * Checks the two ways print data leaves the host: appended to a file when the command is empty or
 * blank, or fed to the standard input of a command started anew for each write. The bool that
 * write() returns tells whether the bytes were taken. Small shell scripts stand in for the print
 * command and leave files that show what reached them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/services_scripts.hpp"
#include "shell/spooler.hpp"
#include "support/temp_root.hpp"

namespace gtd::shell {
namespace {

using test::file_text;
using test::write_script;

// Only a view: the text must outlive the span, as the string literals used here do.
std::span<const std::uint8_t> bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(PrinterSinkFile, AppendsEveryWriteCreatingTheFolder) {
    test::TempRoot root;
    auto file = root.path() / "host" / "new" / "printer.prn";
    PrinterSinkImpl sink(file, "");
    EXPECT_TRUE(sink.write(bytes("first\r\n")));
    EXPECT_TRUE(sink.write(bytes("\x0C")));
    EXPECT_EQ(file_text(file), "first\r\n\x0C");
    // A second sink on the same file adds to what the first one left and does not start it afresh.
    PrinterSinkImpl blank_command(file, "   ");
    EXPECT_TRUE(blank_command.write(bytes("more")));
    EXPECT_EQ(file_text(file), "first\r\n\x0Cmore") << "a blank command is no command";
}

TEST(PrinterSinkFile, FailsWhenTheBytesCannotBeStored) {
    test::TempRoot root;
    test::write_script(root.path(), "plain", "");
    // /dev/full opens normally and fails only when written to, so a successful open is not enough
    // to report success.
    EXPECT_FALSE(PrinterSinkImpl("/dev/full", "").write(bytes("lost"))) << "full disk";
    EXPECT_FALSE(PrinterSinkImpl(root.path() / "plain" / "printer.prn", "").write(bytes("x")))
        << "folder is a file";
    EXPECT_FALSE(PrinterSinkImpl(root.path() / "host", "").write(bytes("x"))) << "a folder";
}

TEST(PrinterSinkCommand, RunsTheCommandOncePerWriteWithTheBytesOnItsInput) {
    test::TempRoot root;
    // The script appends its input to the file named by its first argument, then a "|". Two bars
    // in the result therefore mean two separate runs.
    auto script = write_script(root.path(), "queue", "cat >> \"$1\"; printf '|' >> \"$1\"");
    auto out = root.path() / "host" / "out";
    // The two blanks between script and path count as one break; an empty word there would become
    // the script's first argument.
    PrinterSinkImpl sink(root.path() / "host" / "printer.prn",
                         script.string() + "  " + out.string());
    EXPECT_TRUE(sink.write(bytes("job one")));
    EXPECT_TRUE(sink.write(bytes("job two")));
    EXPECT_EQ(file_text(out), "job one|job two|");
    EXPECT_FALSE(std::filesystem::exists(root.path() / "host" / "printer.prn"));
}

TEST(PrinterSinkCommand, WordsOfTheCommandReachItLiterally) {
    test::TempRoot root;
    auto script = write_script(root.path(), "args", "cat > /dev/null; printf '[%s]' \"$@\" > args");
    // Only blanks and tabs split the command, giving five words. A shell would have created
    // "pwned" and "x".
    PrinterSinkImpl sink(root.path() / "host" / "printer.prn",
                         script.string() + " a;touch\tpwned $(id) 'q' >x");
    EXPECT_TRUE(sink.write(bytes("job")));
    // It runs in the printer file's folder.
    EXPECT_EQ(file_text(root.path() / "host" / "args"), "[a;touch][pwned][$(id)]['q'][>x]");
    EXPECT_FALSE(std::filesystem::exists(root.path() / "host" / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(root.path() / "host" / "x"));
}

TEST(PrinterSinkCommand, FailsWhenTheCommandFailsOrDoesNotTakeTheBytes) {
    test::TempRoot root;
    auto printer = root.path() / "host" / "printer.prn";
    std::vector<std::uint8_t> large(1 << 20, 'x');  // more than a pipe holds
    // Three bytes can fit in the pipe with nobody reading them, so the exit code has to count as
    // well.
    EXPECT_FALSE(PrinterSinkImpl(printer, "/bin/false").write(bytes("job"))) << "exit code 1";
    EXPECT_FALSE(PrinterSinkImpl(printer, "no-such-printer-gtd -P lp").write(bytes("job")));
    // The command leaves without reading: a failed job, and the host lives on (no SIGPIPE).
    EXPECT_FALSE(PrinterSinkImpl(printer, "/bin/true").write(large));
    // The same megabyte succeeds when the command reads it all, so size alone is no failure.
    EXPECT_TRUE(PrinterSinkImpl(printer, "/bin/cat").write(large));
}

}  // namespace
}  // namespace gtd::shell
