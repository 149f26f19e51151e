// Advisory locks between workstations: exclusive across processes, re-entrant within one,
// released by the system when the holder dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "dos_fixture.hpp"

namespace gtd::dos::test {
namespace {

using FileLocks = DosRoot;

TEST_F(FileLocks, OneHolderAtATimeWhateverTheSpelling) {
    // A second Files over the same root counts as another workstation even within this process, so
    // locks belong to the Files object that took them.
    Files other(DriveMap{root_, {}, {}});
    auto mine = files_.lock("doc\\00005.imd", LockWait::no);
    ASSERT_TRUE(mine.ok());
    EXPECT_EQ(other.lock("DOC\\00005.IMD", LockWait::no).error, error::lock_violation);
    EXPECT_TRUE(other.lock("doc\\00006.imd", LockWait::no).ok());
    // Re-entrant for the holder: the save inside the editing job takes it again.
    {
        // The inner lock ends with this block and must not give up the outer one; the refusal
        // right after it checks that.
        auto again = files_.lock("doc\\00005.imd", LockWait::no);
        ASSERT_TRUE(again.ok());
    }
    EXPECT_EQ(other.lock("doc\\00005.imd", LockWait::no).error, error::lock_violation);
    mine.value.release();
    EXPECT_TRUE(other.lock("doc\\00005.imd", LockWait::no).ok());
}

TEST_F(FileLocks, TheLockOutlivesReplacementsOfItsFile) {
    put("cnf/number.cnf", "00041");
    auto held = files_.lock("cnf\\number.cnf");
    ASSERT_TRUE(held.ok());
    // The replace puts a new file in place of the old one, so a lock tied to the old file itself
    // would no longer guard the name. The holder can replace the file while keeping its lock.
    ASSERT_EQ(files_.replace_file("cnf\\number.cnf", bytes_of("00042")), error::none);
    Files other(DriveMap{root_, {}, {}});
    EXPECT_EQ(other.lock("cnf\\number.cnf", LockWait::no).error, error::lock_violation);
    // The lock file is no DOS name.
    FindState state;
    // Even with hidden entries asked for, the listing shows number.cnf alone, though the lock file
    // lies in the same folder.
    EXPECT_EQ(files_.find_first("cnf\\*.*", attribute::hidden, state).value.name, "NUMBER.CNF");
    EXPECT_FALSE(files_.find_next(state).ok());
}

TEST_F(FileLocks, AKilledHolderReleasesAndAWaiterGetsIt) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Files files(DriveMap{root_, {}, {}});
        auto held = files.lock("doc\\00009.imd");
        // The child reports through the pipe whether it got the lock, so the parent tries its own
        // only once the child holds it. The child then sleeps until killed and never releases the
        // lock itself.
        char byte = held.ok() ? 1 : 0;
        [[maybe_unused]] auto n = ::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    EXPECT_EQ(files_.lock("doc\\00009.imd", LockWait::no).error, error::lock_violation);
    const auto asked = std::chrono::steady_clock::now();
    // A separate process does the killing, since this one is blocked in the waiting lock call
    // meanwhile.
    const pid_t killer = ::fork();
    if (killer == 0) {
        ::usleep(200 * 1000);
        ::kill(child, SIGKILL);
        ::_exit(0);
    }
    auto waited = files_.lock("doc\\00009.imd", LockWait::yes);
    EXPECT_TRUE(waited.ok());
    // The kill comes after 200 ms; at least 150 ms must have passed, which shows that the call
    // really waited and leaves some room for timing.
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(150));
    ::waitpid(killer, nullptr, 0);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

// Eight writers advancing one counter twenty times each lose no step.
TEST_F(FileLocks, ACounterAdvancedByManyProcessesLosesNoStep) {
    constexpr int kWriters = 8;
    constexpr int kSteps = 20;
    fs::create_directories(root_ / "cnf");
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each child builds its own Files, so the writers compete as separate workstations
            // would.
            Files files(DriveMap{root_, {}, {}});
            for (int i = 0; i < kSteps; ++i) {
                // Reading, changing and storing must be one step under the lock; otherwise two
                // writers could both read 7 and both store 8.
                const auto failed = files.update_file("cnf\\number.cnf", [](auto& bytes) {
                    const int value =
                        bytes.empty() ? 0 : std::stoi(std::string(bytes.begin(), bytes.end()));
                    const std::string next = std::to_string(value + 1);
                    bytes.assign(next.begin(), next.end());
                    return true;
                });
                // A failed expectation in a forked child would not reach the parent's results, so
                // failure travels as the exit status checked below.
                if (failed != dos::error::none) ::_exit(1);
            }
            ::_exit(0);
        }
        writers.push_back(child);
    }
    for (const pid_t writer : writers) {
        int status = -1;
        ::waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(host_read("cnf/number.cnf"), std::to_string(kWriters * kSteps));
    // Returning false from the callback means nothing to store: the call succeeds and the counter
    // stays at 8 * 20 = 160.
    EXPECT_EQ(files_.update_file("cnf\\number.cnf", [](auto&) { return false; }), error::none);
    EXPECT_EQ(host_read("cnf/number.cnf"), std::to_string(kWriters * kSteps));
}

TEST_F(FileLocks, AMissingFolderIsAPathError) {
    // The file to lock need not exist, as the first test locks names it never creates, but its
    // folder must.
    EXPECT_EQ(files_.lock("nowhere\\file.dat").error, error::path_not_found);
}

}  // namespace
}  // namespace gtd::dos::test
