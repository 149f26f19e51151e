// The root is a boundary: a symbolic link in it that leads out is not followed by the spooler,
// the printer file or the host's settings; cancelling printing removes print jobs only; and a
// file that is there but does not open is reported and left as it was, never created anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

bool shown(const Played& played, std::string_view text) {
    return std::any_of(played.dumps.begin(), played.dumps.end(),
                       [&](const Dump& d) { return d.contains(text); });
}

// Declaration 00001 opened and printed whole with Ctrl-P, left without saving.
const std::string kPrintDeclaration = "Enter wait 1 Ctrl-P Esc \"н\"";
const std::vector<std::string> kDeclarationOpened = {"declar", "0"};
// A new invoice whose F7 cancels the background printing; F10 leaves.
const std::string kCancelInInvoice = "F7 F10 \"н\"";
const std::vector<std::string> kNewInvoice = {"invoic", "0"};

class RootBoundary : public Scenario {
  protected:
    // A folder beside the root, the place a link would lead to.
    fs::path outside() {
        const fs::path dir = scratch_.path() / "outside";
        fs::create_directories(dir);
        return dir;
    }
    void put(const fs::path& file, std::string_view text) {
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(RootBoundary, ASpoolFolderLinkedOutTakesNoJobAndLosesNoFileToACancel) {
    const fs::path away = outside();
    put(away / "report.txt", "someone's report");
    put(away / "000001-00001.prn", "named like a job");
    fs::remove_all(root() / "host" / "spool");
    fs::create_directory_symlink(away, root() / "host" / "spool");

    const auto cancelled = play(kCancelInInvoice, kNewInvoice);
    EXPECT_EQ(cancelled.status, 0) << cancelled.err;
    play(kPrintDeclaration, kDeclarationOpened);
    EXPECT_EQ(names_in(away), (std::vector<std::string>{"000001-00001.prn", "report.txt"}));
    EXPECT_EQ(read_bytes(away / "report.txt"), Bytes({'s', 'o', 'm', 'e', 'o', 'n', 'e', '\'', 's',
                                                      ' ', 'r', 'e', 'p', 'o', 'r', 't'}));
}

TEST_F(RootBoundary, APrinterFileLinkedOutIsNotAppendedTo) {
    const fs::path away = outside();
    put(away / "kept.txt", "kept");
    fs::remove(root() / "host" / "printer.prn");
    fs::create_symlink(away / "kept.txt", root() / "host" / "printer.prn");
    play(kPrintDeclaration, kDeclarationOpened);
    EXPECT_EQ(read_bytes(away / "kept.txt"), (Bytes{'k', 'e', 'p', 't'}));
}

// host.ini linked out names a print command; it is not read, so the job goes to the file.
TEST_F(RootBoundary, HostSettingsLinkedOutAreNotRead) {
    const fs::path away = outside();
    const fs::path marker = away / "ran";
    put(away / "print.sh", "#!/bin/sh\ncat > /dev/null\ntouch " + marker.string() + "\n");
    fs::permissions(away / "print.sh", fs::perms::owner_all);
    put(away / "host.ini", "printer-command = " + (away / "print.sh").string() + "\n");
    fs::remove(root() / "host" / "host.ini");
    fs::create_symlink(away / "host.ini", root() / "host" / "host.ini");
    fs::remove(root() / "host" / "printer.prn");
    const auto printed = play(kPrintDeclaration, kDeclarationOpened);
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(fs::exists(root() / "host" / "printer.prn"));
}

// F7 removes the waiting jobs; the folder's lock file and a foreign file stay.
TEST_F(RootBoundary, CancellingRemovesPrintJobsOnly) {
    const fs::path spool = root() / "host" / "spool";
    put(spool / ".gtd-locks", "");
    put(spool / "notes.txt", "not a job");
    put(spool / "000007-00001.prn", "a waiting job");
    const auto cancelled = play(kCancelInInvoice, {"--printer-offline", "invoic", "0"});
    EXPECT_EQ(cancelled.status, 0) << cancelled.err;
    EXPECT_EQ(names_in(spool), (std::vector<std::string>{".gtd-locks", "notes.txt"}));
}

// A file that is there but does not open (a failing disk, a network share gone stale): the
// operator is told, and the file keeps every byte; nothing creates it anew.
TEST_F(RootBoundary, AFileThatDoesNotOpenIsReportedAndKept) {
    const struct {
        const char* file;
        std::string keys;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"dat\\base14.dat",
         "F7 \"847130000\" Enter Enter \"7\" F9 screen F10",
         {"_ratset", "0"},
         "Ошибка записи на диск: код не изменен"},
        {"dat\\code.esi", "screen F10", {"_nomvw", "0"}, "Ошибка чтения файла dat\\code.esi"},
    };
    // The browser builds the lists it opens: code.esi then holds more than a new one would.
    play("F6 \"847130000\" Enter Enter Esc F10", {"_nomvw", "0"});
    for (const auto& c : cases) {
        std::string host_name = c.file;
        std::replace(host_name.begin(), host_name.end(), '\\', '/');
        const Bytes stored = read_bytes(root() / host_name);
        ASSERT_FALSE(stored.empty()) << c.file;
        const auto played = play(c.keys, c.args, {std::string("GTD_OPEN_FAULT=") + c.file});
        EXPECT_TRUE(shown(played, c.message)) << c.file << "\n" << played.final_screen().text();
        EXPECT_EQ(read_bytes(root() / host_name), stored) << c.file;
    }
}

}  // namespace
}  // namespace gtd::test
