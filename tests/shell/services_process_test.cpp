/*
 * Checks how outside programs are started and waited for: exit codes, working directory,
 * arguments, signals and open descriptors. run_process does both steps in one call; start_process
 * returns a process id for wait_process, which leaves time to feed the program in between. Shell
 * scripts play the program and report through their exit code or the files they write. The signal
 * tests change handlers of the whole test process and put the old ones back at the end.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "shell/outside_program.hpp"
#include "shell/services_scripts.hpp"
#include "support/temp_root.hpp"

namespace gtd::shell {
namespace {

using test::file_text;
using test::write_script;

struct ExitCase {
    const char* name;
    std::string body;  // script body; empty: argv as given
    std::vector<std::string> argv;
    int expected;
};

TEST(RunProcess, GivesTheExitCodeOrMinusOneWhenNothingStarted) {
    test::TempRoot root;
    // A program ended by a signal gives 128 plus its number, as shells do: 15 for SIGTERM makes
    // 143. Exit codes are never negative, so -1 is free to mean that nothing ran.
    const ExitCase cases[] = {
        {"true", "", {"/bin/true"}, 0},
        {"false", "", {"/bin/false"}, 1},
        {"searched in PATH", "", {"true"}, 0},
        {"exit code 3", "exit 3", {}, 3},
        {"ended by a signal", "kill -TERM $$", {}, 128 + SIGTERM},
        {"missing program", "", {"/no/such/program"}, -1},
        {"missing program in PATH", "", {"no-such-program-gtd"}, -1},
        {"not executable", "", {(root.path() / "dat").string()}, -1},
        {"no program at all", "", {}, -1},
        {"empty program name", "", {""}, -1},
    };
    for (const auto& c : cases) {
        auto argv = c.argv;
        if (!c.body.empty()) argv = {write_script(root.path(), "script", c.body).string()};
        EXPECT_EQ(run_process(root.path(), argv), c.expected) << c.name;
    }
}

TEST(RunProcess, RunsInTheWorkingDirectoryWhichMustExist) {
    test::TempRoot root;
    // The script lies in tmp but writes to a relative name, so the place of "here" shows which
    // folder it ran in.
    auto script = write_script(root.path() / "tmp", "where", "pwd > here");
    EXPECT_EQ(run_process(root.path(), {script.string()}), 0);
    EXPECT_EQ(file_text(root.path() / "here"), root.path().string() + "\n");
    // The script's path is absolute and still valid, so the -1 comes from the missing folder.
    EXPECT_EQ(run_process(root.path() / "missing", {script.string()}), -1);
}

TEST(RunProcess, PassesArgumentsLiterallyWithoutAShell) {
    test::TempRoot root;
    // The brackets show where each argument begins and ends; the empty last one comes out as "[]".
    auto script = write_script(root.path(), "args", "printf '[%s]' \"$@\" > args.txt");
    std::vector<std::string> argv = {script.string(), "a;b", "$(touch pwned)", "*", "`id`", "x > y",
                                     "'q'",           ""};
    ASSERT_EQ(run_process(root.path(), argv), 0);
    EXPECT_EQ(file_text(root.path() / "args.txt"), "[a;b][$(touch pwned)][*][`id`][x > y]['q'][]");
    EXPECT_FALSE(std::filesystem::exists(root.path() / "pwned"));
}

// A signal handler may write to this type without risk of a half-done store.
volatile sig_atomic_t host_interrupted = 0;

// The operator's Ctrl-C in the DOS shell must not end the host waiting behind it.
TEST(RunProcess, KeyboardSignalsReachTheProgramNotTheHost) {
    test::TempRoot root;
    struct sigaction mine {
    }, before{}, after{};
    host_interrupted = 0;
    mine.sa_handler = [](int) { host_interrupted = 1; };
    sigemptyset(&mine.sa_mask);
    sigaction(SIGINT, &mine, &before);

    // $PPID is the test process, as no shell stands between it and the script. The script
    // interrupts its parent first, then itself; "exit 0" is reached only if its own SIGINT did
    // nothing.
    auto script = write_script(root.path(), "interrupt", "kill -INT $PPID; kill -INT $$; exit 0");
    EXPECT_EQ(run_process(root.path(), {script.string()}), 128 + SIGINT);
    EXPECT_EQ(host_interrupted, 0);
    // Restores the earlier handler and in the same call fetches the one that was installed, for
    // the check below.
    sigaction(SIGINT, &before, &after);
    EXPECT_EQ(after.sa_handler, mine.sa_handler) << "the host's own handler is back";
}

TEST(RunProcess, ProgramStartsWithDefaultSignalsAndNoInheritedDescriptors) {
    test::TempRoot root;
    struct sigaction ignore {
    }, before{};
    // Handlers are reset when a new program is loaded, but an ignored signal stays ignored, so the
    // start has to set it back to its default.
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTERM, &ignore, &before);
    int open_file = ::open(root.path().c_str(), O_RDONLY);  // not close-on-exec
    // Numbers 0 to 2 are the standard streams, which the script has in any case.
    ASSERT_GE(open_file, 3);

    // Exit code 9 means the descriptor was passed on. If SIGTERM were still ignored, the script
    // would outlive its own kill and end with 0.
    auto script = write_script(
        root.path(), "check",
        "test -e /proc/self/fd/" + std::to_string(open_file) + " && exit 9; kill -TERM $$");
    EXPECT_EQ(run_process(root.path(), {script.string()}), 128 + SIGTERM);
    ::close(open_file);
    sigaction(SIGTERM, &before, nullptr);
}

TEST(StartProcess, FeedsItsInputAndSilencesItsOutput) {
    test::TempRoot root;
    int ends[2];
    // Close-on-exec keeps the write end out of the script. With its own copy open, cat would never
    // see the end of its input.
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    // The link targets are caught in a variable first, because the script's own output is what is
    // being silenced. $$ names the script's shell even inside the substitution.
    auto script = write_script(root.path(), "copy",
                               "cat > copied; streams=\"$(readlink /proc/$$/fd/1 /proc/$$/fd/2)\"; "
                               "echo \"$streams\" > out");
    int pid = start_process(root.path(), {script.string()}, {.input = ends[0], .quiet = true});
    ::close(ends[0]);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::write(ends[1], "job", 3), 3);
    ::close(ends[1]);
    // Both pipe ends must be closed by now: cat reads until the last writer is gone, so waiting
    // any earlier would hang.
    EXPECT_EQ(wait_process(pid), 0);
    EXPECT_EQ(file_text(root.path() / "copied"), "job");
    EXPECT_EQ(file_text(root.path() / "out"), "/dev/null\n/dev/null\n");
    // The id of a failed start can be passed straight on and gives -1 again.
    EXPECT_EQ(wait_process(-1), -1);
}

}  // namespace
}  // namespace gtd::shell
