// Find first / next, and the name calls: delete, rename, make directory, free space.
#include <gtest/gtest.h>

#include <vector>

#include "dos_fixture.hpp"

namespace gtd::dos::test {
namespace {

// Fills doc with names in mixed case, some of which have no 8.3 form: toolongname.imd,
// two.dots.imd, "a b.imd", .hidden and x.imdx. These appear in none of the expected lists, so a
// search that let one through would fail the comparison. The directory sub is there for the tests
// of the mask.
class FindFiles : public DosRoot {
  protected:
    FindFiles() {
        for (const char* name :
             {"00041.imd", "00007.IMD", "1.imd", "123456.imd", "00041.imp", "readme",
              "avtosave.dat", "toolongname.imd", "two.dots.imd", "a b.imd", ".hidden", "x.imdx"})
            put(fs::path("doc") / name);
        fs::create_directories(root_ / "doc" / "sub");
    }
    std::vector<std::string> names(std::string_view pattern, std::uint8_t mask = 0) {
        std::vector<std::string> out;
        FindState state;
        // The loop ends at the first result that is not ok, whatever its error. A failed search
        // and one without matches both give an empty list, so tests of the error codes call
        // find_first directly.
        for (auto found = files_.find_first(pattern, mask, state); found.ok();
             found = files_.find_next(state))
            out.push_back(found.value.name);
        return out;
    }
};

TEST_F(FindFiles, PatternsMatchInTheEightDotThreeForm) {
    using Names = std::vector<std::string>;
    struct Case {
        std::string_view pattern;
        Names expected;
    };
    // Names come back in upper case and in sorted order, and the comparison counts that order.
    // Five question marks take 1.IMD, whose name is padded to the full width, but not 123456.IMD
    // with its six characters. A pattern without an extension, "*" or "*.", matches only names
    // without one, hence README alone.
    const Case cases[] = {
        {"doc\\*.imd", {"00007.IMD", "00041.IMD", "1.IMD", "123456.IMD"}},
        {"DOC\\?????.IMD", {"00007.IMD", "00041.IMD", "1.IMD"}},  // ? also matches the padding
        {"doc\\00041.*", {"00041.IMD", "00041.IMP"}},
        {"doc\\*.im?", {"00007.IMD", "00041.IMD", "00041.IMP", "1.IMD", "123456.IMD"}},
        {"doc\\*.", {"README"}},
        {"doc\\*", {"README"}},
        {"doc\\avto*.*", {"AVTOSAVE.DAT"}},
        {"doc\\avtosavexyz.dat", {"AVTOSAVE.DAT"}},  // pattern cut to 8.3 like DOS does
        {"doc\\*.*",
         {"00007.IMD", "00041.IMD", "00041.IMP", "1.IMD", "123456.IMD", "AVTOSAVE.DAT", "README"}},
        {"doc\\nothing.*", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(names(c.pattern), c.expected) << c.pattern;
}

TEST_F(FindFiles, DirectoriesOnlyWhenTheMaskAsksForThem) {
    // No plain file in doc begins with S, so the result is empty unless the directory SUB is let
    // in. The archive bit does not let it in; only the directory bit does.
    EXPECT_EQ(names("doc\\s*.*"), std::vector<std::string>{});
    EXPECT_EQ(names("doc\\s*.*", attribute::archive), std::vector<std::string>{});
    EXPECT_EQ(names("doc\\s*.*", attribute::directory), std::vector<std::string>{"SUB"});
    EXPECT_EQ(names("*.*", attribute::directory | attribute::hidden),
              (std::vector<std::string>{"DAT", "DOC", "HOST"}));
}

TEST_F(FindFiles, ReportsTheEntryAsTheDiskTransferAreaHoldsIt) {
    put("dat/graf.dat", "12345");
    FindState state;
    const auto found = files_.find_first("dat\\GRAF.DAT", 0, state);
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found.value.name, "GRAF.DAT");
    EXPECT_EQ(found.value.size, 5u);
    EXPECT_EQ(found.value.attributes, attribute::archive);
    EXPECT_EQ(files_.find_next(state).error, error::no_more_files);
    // Asking again after the end gives the same answer, so a caller may call once too often
    // without harm.
    EXPECT_EQ(files_.find_next(state).error, error::no_more_files);

    // The used-up state serves again here: find_first starts it afresh.
    const auto dir = files_.find_first("doc\\sub", attribute::directory, state);
    EXPECT_EQ(dir.value.attributes, attribute::directory);
}

TEST_F(FindFiles, FailuresOfTheSearch) {
    FindState state;
    // An existing folder without a match gives no_more_files, not file_not_found; a missing folder
    // is a path error. Likewise b: is a known drive without a directory, while d: is no drive at
    // all.
    EXPECT_EQ(files_.find_first("doc\\*.xyz", 0, state).error, error::no_more_files);
    EXPECT_EQ(files_.find_first("nodir\\*.*", 0, state).error, error::path_not_found);
    EXPECT_EQ(files_.find_first("b:\\*.ccd", 0, state).error, error::drive_not_ready);
    EXPECT_EQ(files_.find_first("d:\\*.ccd", 0, state).error, error::invalid_drive);
    EXPECT_EQ(files_.find_first("..\\*.*", 0, state).error, error::path_not_found);
}

TEST_F(FindFiles, TwoHostNamesOfOneDosNameAreReportedOnce) {
    // Two such files can exist side by side only on a host that tells case apart. DOS sees one
    // name, so the second must not be listed.
    put("dat/dup.dat");
    put("dat/DUP.DAT");
    EXPECT_EQ(names("dat\\*.*"), std::vector<std::string>{"DUP.DAT"});
}

TEST_F(FindFiles, RemoveAndRenameRefuseAsDosDoes) {
    put("dat/a.dat", "a");
    put("dat/b.dat", "b");
    EXPECT_EQ(files_.remove("dat\\none.dat"), error::file_not_found);
    EXPECT_EQ(files_.remove("nodir\\a.dat"), error::path_not_found);
    EXPECT_EQ(files_.remove("doc\\sub"), error::access_denied);
    // The target exists as b.dat, though spelled otherwise here. A bare host rename would either
    // overwrite it or create a second file differing only in case, so the layer must look for it
    // case-blind first.
    EXPECT_EQ(files_.rename("dat\\a.dat", "dat\\B.DAT"), error::access_denied);
    EXPECT_EQ(files_.rename("dat\\none.dat", "dat\\c.dat"), error::file_not_found);
    EXPECT_EQ(files_.rename("dat\\a.dat", "nodir\\c.dat"), error::path_not_found);
    EXPECT_EQ(files_.rename("dat\\a.dat", "a:\\a.dat"), error::not_same_device);
    // None of the refused calls may have changed either file.
    EXPECT_EQ(host_read("dat/a.dat"), "a");
    EXPECT_EQ(host_read("dat/b.dat"), "b");

    EXPECT_EQ(files_.rename("DAT\\A.DAT", "doc\\Moved.Dat"), error::none);
    // The new name is stored in lower case, whatever spelling the caller gave.
    EXPECT_EQ(host_read("doc/moved.dat"), "a");
    EXPECT_EQ(files_.remove("DOC\\MOVED.DAT"), error::none);
    EXPECT_FALSE(fs::exists(root_ / "doc" / "moved.dat"));
}

TEST_F(FindFiles, MakeDirectoryAndFreeSpace) {
    EXPECT_EQ(files_.make_directory("tmp"), error::none);
    // TMP is the tmp just made, so this is refused instead of giving a second directory that
    // differs only in case.
    EXPECT_EQ(files_.make_directory("TMP"), error::access_denied);
    EXPECT_EQ(files_.make_directory("no\\tmp"), error::path_not_found);
    EXPECT_TRUE(fs::is_directory(root_ / "tmp"));

    // Drives are numbered as DOS numbers them here: 0 is the current drive, 1 is A and 3 is C.
    for (int drive : {0, 1, 3}) {
        const auto space = files_.free_space(drive);
        EXPECT_TRUE(space.ok()) << drive;
        EXPECT_GT(space.value, 0u) << drive;
    }
    EXPECT_EQ(files_.free_space(2).error, error::drive_not_ready);  // no directory for B
    EXPECT_EQ(files_.free_space(4).error, error::invalid_drive);
    EXPECT_EQ(files_.free_space(-1).error, error::invalid_drive);
}

}  // namespace
}  // namespace gtd::dos::test
