/*
 * Drives PrinterSinkImpl against real files and child processes under a temporary root. Without a
 * command, a write appends its bytes to the printer file; with one, each write starts the command
 * and pipes the bytes to its input, and the printer file is not created. The result of write says
 * whether the bytes were taken, and file_text reads back what reached the disk. Each test builds
 * its own root, so nothing carries over between them.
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

// A view, not a copy: the text must outlive the call that uses it. The length leaves out a
// literal's closing NUL, so no stray zero byte gets printed.
std::span<const std::uint8_t> bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(PrinterSinkFile, AppendsEveryWriteCreatingTheFolder) {
    test::TempRoot root;
    auto file = root.path() / "host" / "new" / "printer.prn";
    const dos::Beneath in_root(root.path());
    PrinterSinkImpl sink(in_root, "host/new/printer.prn", "");
    EXPECT_TRUE(sink.write(bytes("first\r\n")));
    EXPECT_TRUE(sink.write(bytes("\x0C")));
    EXPECT_EQ(file_text(file), "first\r\n\x0C");
    // A second sink on the same path must add to the file, not truncate what the first one wrote.
    PrinterSinkImpl blank_command(in_root, "host/new/printer.prn", "   ");
    EXPECT_TRUE(blank_command.write(bytes("more")));
    EXPECT_EQ(file_text(file), "first\r\n\x0Cmore") << "a blank command is no command";
}

TEST(PrinterSinkFile, FailsWhenTheBytesCannotBeStored) {
    test::TempRoot root;
    test::write_script(root.path(), "plain", "");
    const dos::Beneath in_root(root.path());
    // Linux's /dev/full opens normally but fails writes with "no space left", so this reaches the
    // write error and not an open error.
    EXPECT_FALSE(PrinterSinkImpl(dos::Beneath("/dev"), "full", "").write(bytes("lost")))
        << "full disk";
    EXPECT_FALSE(PrinterSinkImpl(in_root, "plain/printer.prn", "").write(bytes("x")))
        << "folder is a file";
    EXPECT_FALSE(PrinterSinkImpl(in_root, "host", "").write(bytes("x"))) << "a folder";
    // A printer file linked out of the root is not followed.
    test::TempRoot elsewhere;
    elsewhere.write("printed.txt", "kept");
    std::filesystem::create_directories(root.path() / "host");
    std::filesystem::create_symlink(elsewhere.path() / "printed.txt",
                                    root.path() / "host" / "printer.prn");
    EXPECT_FALSE(PrinterSinkImpl(in_root, "host/printer.prn", "").write(bytes("x")));
    EXPECT_EQ(file_text(elsewhere.path() / "printed.txt"), "kept");
}

TEST(PrinterSinkCommand, RunsTheCommandOncePerWriteWithTheBytesOnItsInput) {
    test::TempRoot root;
    // The bar is added once per run, so "job one|job two|" proves two separate runs; a single run
    // fed both jobs would leave one bar.
    auto script = write_script(root.path(), "queue", "cat >> \"$1\"; printf '|' >> \"$1\"");
    auto out = root.path() / "host" / "out";
    PrinterSinkImpl sink(dos::Beneath(root.path()), "host/printer.prn",
                         script.string() + "  " + out.string());
    EXPECT_TRUE(sink.write(bytes("job one")));
    EXPECT_TRUE(sink.write(bytes("job two")));
    EXPECT_EQ(file_text(out), "job one|job two|");
    EXPECT_FALSE(std::filesystem::exists(root.path() / "host" / "printer.prn"));
}

TEST(PrinterSinkCommand, WordsOfTheCommandReachItLiterally) {
    test::TempRoot root;
    auto script = write_script(root.path(), "args", "cat > /dev/null; printf '[%s]' \"$@\" > args");
    PrinterSinkImpl sink(dos::Beneath(root.path()), "host/printer.prn",
                         script.string() + " a;touch\tpwned $(id) 'q' >x");
    // The tab splits words just as the space does, while the semicolon, $(id), quotes and > arrive
    // as plain characters. Had a shell read the line, files named pwned or x would appear in the
    // folder.
    EXPECT_TRUE(sink.write(bytes("job")));
    // It runs in the printer file's folder.
    EXPECT_EQ(file_text(root.path() / "host" / "args"), "[a;touch][pwned][$(id)]['q'][>x]");
    EXPECT_FALSE(std::filesystem::exists(root.path() / "host" / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(root.path() / "host" / "x"));
}

TEST(PrinterSinkCommand, FailsWhenTheCommandFailsOrDoesNotTakeTheBytes) {
    test::TempRoot root;
    const dos::Beneath in_root(root.path());
    const std::filesystem::path printer = "host/printer.prn";
    // The size matters for /bin/true: a small job could fit in the pipe's buffer and look
    // delivered although nobody read it.
    std::vector<std::uint8_t> large(1 << 20, 'x');  // more than a pipe holds
    EXPECT_FALSE(PrinterSinkImpl(in_root, printer, "/bin/false").write(bytes("job")))
        << "exit code 1";
    EXPECT_FALSE(
        PrinterSinkImpl(in_root, printer, "no-such-printer-gtd -P lp").write(bytes("job")));
    // The command leaves without reading: a failed job, and the host lives on (no SIGPIPE).
    EXPECT_FALSE(PrinterSinkImpl(in_root, printer, "/bin/true").write(large));
    EXPECT_TRUE(PrinterSinkImpl(in_root, printer, "/bin/cat").write(large));
}

}  // namespace
}  // namespace gtd::shell
