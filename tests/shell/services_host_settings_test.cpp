/*
 * Checks the settings object that keeps its state in small files of fixed size in the host folder.
 * Building one loads the files, with defaults where a file is missing or has the wrong size; its
 * setters change memory only, and save writes what changed. The tests therefore mostly save with
 * one object and look at the result through a new one, or at the raw bytes on disk. The printer
 * command is different: it comes from a text file the operator edits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/test_bytes.hpp"
#include "shell/host_settings.hpp"
#include "support/temp_root.hpp"

namespace gtd::shell {
namespace {

using test::Bytes;
using Setting = std::array<std::uint8_t, 3>;

// The order of the members matters: root must come first, as the others take their paths from it
// when they are initialised.
class HostSettingsTest : public ::testing::Test {
  protected:
    test::TempRoot root;
    std::filesystem::path host = root.path() / "host";
    dos::Beneath root_folder{root.path()};
    dos::Files files{dos::DriveMap{root.path(), {}, {}}};
};

// The reason is added to each check, since the same helper runs for many bad files and a failure
// would not show which one it was.
void expect_defaults(HostSettings& s, const char* why) {
    for (int n = 1; n <= HostSettings::kCount; ++n) EXPECT_EQ(s.bytes(n), HostSettings::kNo) << why;
    EXPECT_TRUE(std::ranges::equal(s.printer_block(), HostSettings::kDefaultPrinterBlock)) << why;
    EXPECT_EQ(s.host_value(), 0u) << why;
}

TEST_F(HostSettingsTest, ANewInstallationHasEverySettingNoAndA24PinPrinter) {
    HostSettings s(root_folder);
    expect_defaults(s, "no files");
    // Both bits are masked out and compared with one of them, so this fails if the 24-pin bit is
    // missing and also if the laser bit is set.
    EXPECT_EQ(s.printer_block()[0] & (common::printer_bit::pins24 | common::printer_bit::laser),
              common::printer_bit::pins24);
    EXPECT_TRUE(s.printer_command().empty());
}

// A save that changes nothing writes nothing (every program's end saves); a change is written.
TEST_F(HostSettingsTest, OnlyChangedFilesAreWritten) {
    HostSettings(root_folder).save(files);
    // Gives the link count and the time of the last write as text, so two results differ once the
    // file has been written again. A missing file gives an empty string.
    auto inode = [&](const char* file) {
        return std::filesystem::status(host / file).type() == std::filesystem::file_type::regular
                   ? std::to_string(std::filesystem::hard_link_count(host / file)) + ":" +
                         std::to_string(std::filesystem::last_write_time(host / file)
                                            .time_since_epoch()
                                            .count())
                   : std::string();
    };
    const std::string settings = inode("settings.dat"), block = inode("printer.blk");
    ASSERT_FALSE(settings.empty());
    // Puts the file's time an hour back. Otherwise a rewrite moments after the first save could
    // get the same time on a coarse file clock and go unnoticed.
    std::filesystem::last_write_time(
        host / "settings.dat",
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const std::string aged = inode("settings.dat");
    HostSettings s(root_folder);
    EXPECT_TRUE(s.save(files));
    EXPECT_EQ(inode("settings.dat"), aged) << "unchanged: not rewritten";
    s.set_yes(3, true);
    EXPECT_TRUE(s.save(files));
    EXPECT_NE(inode("settings.dat"), aged);
    // Files are compared one by one: a changed setting must not cause the printer block to be
    // written too.
    EXPECT_EQ(inode("printer.blk"), block);
    EXPECT_TRUE(HostSettings(root_folder).yes(3));
}

TEST_F(HostSettingsTest, SavedValuesComeBackByteForByte) {
    {
        HostSettings s(root_folder);
        s.set_yes(1, true);
        s.set_bytes(6, Bytes{0x03, 0x01, 0x02});
        s.printer_block()[0] = common::printer_bit::laser | common::printer_bit::russian_form;
        s.printer_block()[1] = 0x80;
        s.host_value() = 0x12345678;
        ASSERT_TRUE(s.save(files));
    }
    // Eight settings of three bytes each. Setting n starts at (n - 1) * 3, so setting 6 is at
    // offset 15 and reads 3, 1, 2; untouched ones hold 3, 1, 0.
    EXPECT_EQ(root.read("host\\settings.dat"),
              (Bytes{3, 1, 1, 3, 1, 0, 3, 1, 0, 3, 1, 0, 3, 1, 0, 3, 1, 2, 3, 1, 0, 3, 1, 0}));
    EXPECT_EQ(root.read("host\\printer.blk"), (Bytes{0x14, 0x80}));
    // The value is stored with its lowest byte first.
    EXPECT_EQ(root.read("host\\value.dat"), (Bytes{0x78, 0x56, 0x34, 0x12}));

    HostSettings again(root_folder);
    EXPECT_TRUE(again.yes(1));
    EXPECT_EQ(again.bytes(6), (Setting{3, 1, 2}));
    EXPECT_FALSE(again.yes(6)) << "only a third byte of 1 means yes";
    EXPECT_EQ(again.printer_block()[0], 0x14);
    EXPECT_EQ(again.host_value(), 0x12345678u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host), {}), 4)
        << "the three files and the folder's lock file, no temporary files left";
    EXPECT_TRUE(std::filesystem::exists(host / dos::kLockFileName));
}

TEST_F(HostSettingsTest, SettingsTakeUpToThreeBytesForNumbersOneToEight) {
    HostSettings s(root_folder);
    // Five bytes are offered and the last two must be dropped; kept, they would run into setting
    // 3.
    s.set_bytes(2, Bytes{0x03, 0x01, 0x01, 0xEE, 0xEE});
    EXPECT_EQ(s.bytes(2), (Setting{3, 1, 1}));
    s.set_bytes(2, Bytes{0x07});
    EXPECT_EQ(s.bytes(2), (Setting{7, 1, 1})) << "a shorter value replaces only its bytes";
    s.set_yes(2, false);
    EXPECT_EQ(s.bytes(2), HostSettings::kNo);
    // Numbers outside 1 to 8 are ignored when written and read as "no", so callers need no check
    // of their own.
    for (int n : {0, 9, -1, 1000}) {
        s.set_yes(n, true);
        EXPECT_FALSE(s.yes(n)) << n;
        EXPECT_EQ(s.bytes(n), HostSettings::kNo) << n;
    }
    // None of the writes above may have landed in a neighbouring setting.
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(s.yes(n), false) << n;
}

TEST_F(HostSettingsTest, FilesOfTheWrongSizeGiveTheirDefaults) {
    struct Case {
        const char* file;
        Bytes bytes;
    };
    // The right sizes are 24, 2 and 4 bytes. Files one byte too short and one too long are both
    // tried, so a load that accepts "at least enough" fails as well.
    const Case cases[] = {
        {"settings.dat", Bytes(23, 1)}, {"settings.dat", Bytes(25, 1)}, {"settings.dat", {}},
        {"printer.blk", Bytes{0x04}},   {"printer.blk", Bytes(3, 4)},   {"value.dat", Bytes(3, 9)},
        {"value.dat", Bytes(5, 9)},
    };
    for (const auto& c : cases) {
        // A new folder for every row, so that the file under test is the only one there.
        test::TempRoot fresh;
        fresh.write(std::string("host\\") + c.file, c.bytes);
        HostSettings s(dos::Beneath(fresh.path()));
        expect_defaults(s, c.file);
    }
    // The size is right, so the bytes are taken as they are, even though 1, 1, 1 is not a value
    // that set_yes would write.
    root.write("host\\settings.dat", Bytes(24, 1));
    root.write("host\\value.dat", Bytes{1});
    HostSettings mixed(root_folder);
    EXPECT_EQ(mixed.bytes(8), (Setting{1, 1, 1})) << "a good file still loads beside a bad one";
    EXPECT_EQ(mixed.host_value(), 0u);
}

TEST_F(HostSettingsTest, HostIniGivesThePrinterCommand) {
    struct Case {
        const char* ini;
        const char* command;
    };
    // The name must match as a whole, and the value starts after the first equals sign, so
    // "job-name=gtd" stays complete. Blanks, tabs and the carriage return around name and value
    // are dropped, and of two lines the later one counts.
    const Case cases[] = {
        {"printer-command = lp -d office -o raw\n", "lp -d office -o raw"},
        {"  printer-command\t=\tlpr -l  \r\n", "lpr -l"},
        {"# printer-command = commented\n", ""},
        {"printer-command=a\nprinter-command = b", "b"},
        {"printer-command = lp -o job-name=gtd\n", "lp -o job-name=gtd"},
        {"printer-commandx = no\nprinter-command\nother = 1\n", ""},
        {"printer-command =\n", ""},
        {"\n\n=\n#\n", ""},
    };
    for (const auto& c : cases) {
        root.write("host\\host.ini", c.ini);
        // A new object for each row, so the command comes from the file just written.
        EXPECT_EQ(HostSettings(root_folder).printer_command(), c.command) << c.ini;
    }
}

TEST_F(HostSettingsTest, SaveCreatesTheFolderAndFailsWhereItCannotWrite) {
    auto fresh = root.path() / "new";
    std::filesystem::create_directory(fresh);
    dos::Files fresh_files{dos::DriveMap{fresh, {}, {}}};
    EXPECT_TRUE(HostSettings(fresh_files.root_folder()).save(fresh_files));
    EXPECT_TRUE(std::filesystem::exists(fresh / "host" / "settings.dat"));

    // A plain file takes the name the folder needs, so the folder can't be created. save must
    // report this by returning false, not by throwing.
    root.write("blocked\\host", "a file where the folder should be");
    dos::Files blocked{dos::DriveMap{root.path() / "blocked", {}, {}}};
    EXPECT_FALSE(HostSettings(blocked.root_folder()).save(blocked));
}

}  // namespace
}  // namespace gtd::shell
