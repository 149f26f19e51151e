/*
 * Starts external programs with posix_spawnp and reduces their wait status to one number.
 * run_process does both steps while the host ignores the keyboard's interrupt and quit signals; a
 * caller feeding a pipe calls start_process, then wait_process with the returned id. Failure to
 * start travels as -1 through both.
 */
#include "shell/outside_program.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace gtd::shell {

namespace {

// posix_spawn's two setup objects, released on every way out.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    // A copy would destroy the same spawn objects twice.
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// Keeps the host from being ended by the keys the operator means for the program.
class KeyboardSignalsIgnored {
  public:
    // Signal actions belong to the whole process, so the previous ones are kept and put back by
    // the destructor.
    KeyboardSignalsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &interrupt_);
        sigaction(SIGQUIT, &ignore, &quit_);
    }
    ~KeyboardSignalsIgnored() {
        sigaction(SIGINT, &interrupt_, nullptr);
        sigaction(SIGQUIT, &quit_, nullptr);
    }
    KeyboardSignalsIgnored(const KeyboardSignalsIgnored&) = delete;
    KeyboardSignalsIgnored& operator=(const KeyboardSignalsIgnored&) = delete;

  private:
    struct sigaction interrupt_ {
    }, quit_{};
};

}  // namespace

int start_process(const std::filesystem::path& working_dir, const std::vector<std::string>& argv,
                  ProcessStreams streams) {
    if (argv.empty() || argv.front().empty()) return -1;
    // These pointers borrow the strings of argv, which must outlive the spawn call; the list ends
    // with a null pointer.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    SpawnSetup setup;
    if (!working_dir.empty())
        posix_spawn_file_actions_addchdir_np(&setup.actions, working_dir.c_str());
    // File actions run in the order added, so the input must be duplicated before descriptors from
    // 3 up are closed.
    if (streams.input >= 0) posix_spawn_file_actions_adddup2(&setup.actions, streams.input, 0);
    if (streams.quiet) {
        posix_spawn_file_actions_addopen(&setup.actions, 1, "/dev/null", O_WRONLY, 0);
        // Descriptor 1 is already /dev/null here, so errors go there as well.
        posix_spawn_file_actions_adddup2(&setup.actions, 1, 2);
    }
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);

    // The program starts with every signal at its default and none blocked, whatever the
    // host ignores or blocks for itself.
    sigset_t all, none;
    // Ignored signals stay ignored across exec; without this reset the program would inherit
    // run_process's deafness to Ctrl-C.
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&setup.attributes, &all);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &setup.actions, &setup.attributes, args.data(), environ) != 0)
        return -1;
    return pid;
}

int wait_process(int pid) {
    // waitpid takes 0 or a negative id as a group or any child, so a failed start must stop here.
    if (pid <= 0) return -1;
    int status = 0;
    // A signal handled by the host can interrupt the wait, which then resumes.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A program ended by SIGINT (2) gives 130, the same as one that exits with 130.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

int run_process(const std::filesystem::path& working_dir, const std::vector<std::string>& argv) {
    // Must exist before the start and last until the wait returns.
    KeyboardSignalsIgnored host_keeps_running;
    return wait_process(start_process(working_dir, argv));
}

}  // namespace gtd::shell
