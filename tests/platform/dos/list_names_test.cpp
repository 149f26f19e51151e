// The names-only directory reading: the same entries, in the same order and with the same
// attributes as find first / next, only without the date, time and size; those come one file
// at a time.
#include <gtest/gtest.h>

#include <vector>

#include "dos_fixture.hpp"

namespace gtd::dos::test {
namespace {

// Adds to ordinary names the cases in which a directory reading could stray from the search: names
// without an 8.3 form, two host names of one DOS name, a subdirectory, and three links of which
// only 00050.imd leads to a file inside the root. The searched helper collects what find first /
// next reports, as the standard for list_names.
class ListNames : public DosRoot {
  protected:
    ListNames() {
        for (const char* name :
             {"00041.imd", "00007.IMD", "1.imd", "123456.imd", "00041.imp", "readme",
              "toolongname.imd", "two.dots.imd", ".hidden", "dup.dat", "DUP.DAT"})
            put(fs::path("doc") / name);
        fs::create_directories(root_ / "doc" / "sub");
        put("outside.imd");
        fs::create_symlink(root_ / "doc" / "00041.imd", root_ / "doc" / "00050.imd");
        fs::create_symlink(fs::temp_directory_path(), root_ / "doc" / "00060.imd");  // leaves
        fs::create_symlink(root_ / "doc" / "gone", root_ / "doc" / "00070.imd");     // dangling
    }
    std::vector<FoundFile> searched(std::string_view pattern, std::uint8_t mask) {
        std::vector<FoundFile> out;
        FindState state;
        for (auto found = files_.find_first(pattern, mask, state); found.ok();
             found = files_.find_next(state))
            out.push_back(found.value);
        return out;
    }
};

TEST_F(ListNames, SameEntriesAsTheSearchWithoutTheirStamps) {
    // The last three searches find nothing or fail. list_names returns a plain list, so a missing
    // folder and a path out of the root simply give an empty one, as searched does.
    const std::pair<std::string_view, std::uint8_t> searches[] = {
        {"doc\\*.imd", attribute::archive},
        {"doc\\*.*", 0},
        {"doc\\*.*", attribute::directory},
        {"DOC\\?????.IMD", attribute::archive},
        {"doc\\dup.*", 0},
        {"doc\\nothing.*", 0},
        {"nodir\\*.*", 0},
        {"..\\*.*", 0},
    };
    for (auto [pattern, mask] : searches) {
        const auto expected = searched(pattern, mask);
        const auto listed = files_.list_names(pattern, mask);
        // Sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(listed.size(), expected.size()) << pattern;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(listed[i].name, expected[i].name) << pattern;
            // Of the attributes only the directory bit is compared, since that much is known
            // without reading the file's details.
            EXPECT_EQ(listed[i].attributes & attribute::directory,
                      expected[i].attributes & attribute::directory)
                << pattern << " " << listed[i].name;
            // The stamp must still have its default value, which shows that it was left unfilled.
            EXPECT_EQ(listed[i].stamp, FileStamp{}) << pattern << " " << listed[i].name;
        }
    }
    // The five are 00007, 00041, 1, 123456 and the link 00050; toolongname and two.dots have no
    // DOS name. The fixed count guards against both readings being wrong in the same way.
    EXPECT_EQ(files_.list_names("doc\\*.imd", attribute::archive).size(), 5u)
        << "00050 counts, the link out of the root and the dangling one do not";
}

TEST_F(ListNames, AFileStampComesAsTheSearchReportsIt) {
    FindState state;
    const auto found = files_.find_first("doc\\00041.imd", 0, state);
    ASSERT_TRUE(found.ok());
    const auto stamp = files_.stamp_of_file("DOC\\00041.IMD");
    ASSERT_TRUE(stamp.ok());
    // A listing gives no stamps, so a caller fetches one by name. It must equal the search's
    // stamp, or the two ways of reading would disagree about the same file.
    EXPECT_EQ(stamp.value, found.value.stamp);
    EXPECT_EQ(files_.stamp_of_file("doc\\none.imd").error, error::file_not_found);
    EXPECT_FALSE(files_.stamp_of_file("..\\x.imd").ok());
}

}  // namespace
}  // namespace gtd::dos::test
