// The safe file replace: whole old or whole new file, no temporary left behind, leftovers of
// killed writers swept, other writers' work in progress untouched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "dos_fixture.hpp"

namespace gtd::dos::test {
namespace {

using FileReplace = DosRoot;

// Host names in a folder of the root, hidden ones included, but for the folder's lock file.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != kLockFileName)
            names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no set order, so they are sorted to make
    // comparison with fixed lists possible.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FileReplace, ReplacesOrCreatesAndLeavesOnlyTheFile) {
    put("dat/notepd.dat", "old text");
    EXPECT_EQ(files_.replace_file("DAT\\NOTEPD.DAT", bytes_of("new")), error::none);
    EXPECT_EQ(host_read("dat/notepd.dat"), "new");
    EXPECT_EQ(files_.replace_file("dat\\Vga.Pal", bytes_of("palette")), error::none);
    EXPECT_EQ(host_read("dat/vga.pal"), "palette");
    EXPECT_EQ(entries(root_ / "dat"), (std::vector<std::string>{"notepd.dat", "vga.pal"}));
}

TEST_F(FileReplace, AFailedWriteKeepsTheOldFileWhole) {
    put("doc/00007.imd", "stored declaration");
    // The limit makes the replace run out of room before the new text is stored whole. The old
    // file can survive this only because the new bytes go to a temporary first.
    files_.limit_writes(4);
    EXPECT_EQ(files_.replace_file("doc\\00007.imd", bytes_of("edited declaration")),
              error::disk_full);
    files_.limit_writes(std::nullopt);
    EXPECT_EQ(host_read("doc/00007.imd"), "stored declaration");
    // The failed replace has to clear away its own temporary, as no handle is left with which the
    // caller could do it.
    EXPECT_EQ(entries(root_ / "doc"), std::vector<std::string>{"00007.imd"});
}

TEST_F(FileReplace, AHandleNotCommittedTakesItsTemporaryAway) {
    put("dat/graf.dat", "table");
    // begin_replace hands out a handle that write and close take like that of an open file. Only
    // commit_replace puts the new text under the name; a plain close throws it away.
    const auto begun = files_.begin_replace("dat\\graf.dat");
    ASSERT_TRUE(begun.ok());
    ASSERT_TRUE(files_.write(begun.value, bytes_of("half")).ok());
    // The two entries are the target and its temporary. They share a folder, so the final rename
    // stays within one file system.
    EXPECT_EQ(entries(root_ / "dat").size(), 2u);
    // The temporary is no DOS name: listings never show it.
    FindState state;
    EXPECT_EQ(files_.find_first("dat\\*.*", attribute::hidden, state).value.name, "GRAF.DAT");
    EXPECT_FALSE(files_.find_next(state).ok());
    EXPECT_EQ(files_.close(begun.value), error::none);
    EXPECT_EQ(entries(root_ / "dat"), std::vector<std::string>{"graf.dat"});
    // Closing has ended the handle, so a late commit is refused and the old table stays.
    EXPECT_EQ(files_.commit_replace(begun.value), error::invalid_handle);
    EXPECT_EQ(host_read("dat/graf.dat"), "table");
}

TEST_F(FileReplace, ANewNameIsNeverTakenFromAnotherWriter) {
    put("doc/00041.imd", "first");
    // With only_new an existing target is refused, and its text is left as it was.
    EXPECT_EQ(files_.replace_file("doc\\00041.imd", bytes_of("second"), Replace::only_new),
              error::access_denied);
    // Another workstation stores the same name between our start and our commit.
    const auto begun = files_.begin_replace("doc\\00042.imd", Replace::only_new);
    ASSERT_TRUE(begun.ok());
    ASSERT_TRUE(files_.write(begun.value, bytes_of("ours")).ok());
    // This file appears after begin_replace has found the name free. The commit must therefore
    // test again as part of taking the name; a check at the start alone would let "ours" overwrite
    // "theirs".
    put("doc/00042.imd", "theirs");
    EXPECT_EQ(files_.commit_replace(begun.value), error::access_denied);
    EXPECT_EQ(host_read("doc/00042.imd"), "theirs");
    // No close follows the refused commit, so the commit itself must have removed the temporary.
    EXPECT_EQ(entries(root_ / "doc"), (std::vector<std::string>{"00041.imd", "00042.imd"}));
}

TEST_F(FileReplace, RefusalsOfTheTargetComeBeforeAnyTemporary) {
    put("dat/locked.dat", "keep");
    fs::permissions(root_ / "dat/locked.dat", fs::perms::owner_write, fs::perm_options::remove);
    fs::create_directories(root_ / "dat/folder");
    put("host/a/.write-protect");
    const struct {
        const char* path;
        Error error;
    } cases[] = {{"dat\\locked.dat", error::access_denied},
                 {"dat\\folder", error::access_denied},
                 {"nowhere\\file.dat", error::path_not_found},
                 {"a:\\dorva.ccd", error::write_protected},
                 {"..\\outside.dat", error::path_not_found}};
    for (const auto& c : cases)
        EXPECT_EQ(files_.replace_file(c.path, bytes_of("x")), c.error) << c.path;
    EXPECT_EQ(host_read("dat/locked.dat"), "keep");
    EXPECT_EQ(entries(root_ / "dat"), (std::vector<std::string>{"folder", "locked.dat"}));
}

TEST_F(FileReplace, LeftoversOfKilledWritersGoAtTheFolderNextWrite) {
    // This leftover has the form of a temporary for 00003.imd, but no process is writing it.
    // Saving a different document, 00005.imd, must be enough to sweep it.
    put("doc/.gtd-new-00003.imd-00000000deadbeef", "killed half-way");
    // Another workstation's save in progress keeps its temporary.
    Files other(DriveMap{root_, {}, {}});
    // This temporary has the same name form as the leftover but a live writer. The sweep must tell
    // the two apart by more than the name, or it would destroy a save in progress.
    const auto in_progress = other.begin_replace("doc\\00004.imd");
    ASSERT_TRUE(in_progress.ok());
    ASSERT_TRUE(other.write(in_progress.value, bytes_of("whole")).ok());

    EXPECT_EQ(files_.replace_file("doc\\00005.imd", bytes_of("five")), error::none);
    auto names = entries(root_ / "doc");
    ASSERT_EQ(names.size(), 2u);
    // The dot sorts before the digits, so the temporary comes first. Its name ends in a part that
    // varies, so only the beginning is compared; rfind with position 0 is a prefix test.
    EXPECT_EQ(names[0].rfind(".gtd-new-00004.imd-", 0), 0u) << names[0];
    EXPECT_EQ(names[1], "00005.imd");

    // The other writer can still finish after the sweep, which shows that its temporary was spared
    // with its content whole.
    EXPECT_EQ(other.commit_replace(in_progress.value), error::none);
    EXPECT_EQ(entries(root_ / "doc"), (std::vector<std::string>{"00004.imd", "00005.imd"}));
    EXPECT_EQ(host_read("doc/00004.imd"), "whole");
}

TEST_F(FileReplace, HostFilesAreReplacedTheSameWay) {
    put("host/settings.dat", "old");
    EXPECT_EQ(files_.replace_host_file("host/settings.dat", bytes_of("new")), error::none);
    EXPECT_EQ(host_read("host/settings.dat"), "new");
    EXPECT_EQ(files_.replace_host_file("missing/settings.dat", bytes_of("x")),
              error::path_not_found);
    // A host folder linked out of the root takes nothing.
    const fs::path outside = make_temp_dir();
    fs::create_symlink(outside, root_ / "host" / "away");
    EXPECT_NE(files_.replace_host_file("host/away/settings.dat", bytes_of("x")), error::none);
    EXPECT_TRUE(fs::is_empty(outside));
    fs::remove_all(outside);
}

// The crash tests' stop: the N-th step that changes a file kills the process.
TEST_F(FileReplace, TheSaveStopKillsAtTheChosenStep) {
    put("dat/plan.day", "old");
    for (int stop = 1; stop <= 6; ++stop) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv(kSaveStopVariable, std::to_string(stop).c_str(), 1);
            Files files(DriveMap{root_, {}, {}});
            // The save stop ends the child on the way: what is on disk after it is the check.
            (void)files.replace_file("dat\\plan.day", bytes_of("new"));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Begin, write, flush, rename, folder flush: five steps, then the save is done.
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_EQ(killed, stop <= 5) << stop;
        const std::string text = host_read("dat/plan.day");
        EXPECT_EQ(text, stop <= 4 ? "old" : "new") << stop;
        put("dat/plan.day", "old");
    }
}

}  // namespace
}  // namespace gtd::dos::test
