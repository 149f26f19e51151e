#pragma once
// What the benchmarks share: running the gtd binary as its own process, and a demo root in a
// scratch folder that goes away with the benchmark.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace gtd::bench {

// Runs the binary with its output thrown away; its exit status, or -1 when it did not run.
inline int spawn_and_wait(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A scratch folder with a demo root built by `gtd --new-root` in it; `built` tells whether the
// builder succeeded. The folder is removed at the end.
struct ScratchRoot {
    ScratchRoot() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gtd-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        scratch = pattern;
        root = scratch / "root";
        built = spawn_and_wait({GTD_BINARY, "--new-root", root.string()}) == 0;
    }
    ~ScratchRoot() { std::filesystem::remove_all(scratch); }
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;

    std::filesystem::path scratch, root;
    bool built = false;
};

}  // namespace gtd::bench
