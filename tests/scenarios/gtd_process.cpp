/*
 * Runs a child process until it ends or its time is up, and returns its exit status and output.
 * The output goes through two temporary files instead of pipes, so a child that writes a lot
 * cannot block on a full pipe while the parent only polls for its end. The files are read once the
 * child has been waited for, then deleted.
 */
#include "scenarios/gtd_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace gtd::test {

namespace {

// The parent's environment with the changes applied.
std::vector<std::string> environment_with(const std::vector<std::string>& changes) {
    std::vector<std::string> result;
    // An entry without '=' is its own name, as substr up to npos takes it whole. So the change
    // GTD_ROOT drops an inherited GTD_ROOT=/x here and, having no '=', is not added below.
    auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool changed = false;
        for (const auto& change : changes) changed = changed || name_of(change) == name_of(entry);
        if (!changed) result.push_back(entry);
    }
    for (const auto& change : changes)
        if (change.find('=') != std::string::npos) result.push_back(change);
    return result;
}

// The pointers lead into the strings themselves, so the vector must outlive the result unchanged.
// The closing null ends the list for posix_spawnp.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// A file that was never created gives an empty text, and removing it is no error.
std::string take_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    return text;
}

}  // namespace

ProcessResult run_process(const std::vector<std::string>& argv,
                          const std::vector<std::string>& environment, std::chrono::seconds limit) {
    ProcessResult result;
    std::string base = (std::filesystem::temp_directory_path() / "gtd-run-XXXXXX").string();
    // mkstemp fills in the X's in place and creates the file. It stays until the end, keeping the
    // name, and so the .out and .err paths, from other runs.
    int marker = mkstemp(base.data());
    if (marker < 0) return result;
    close(marker);
    std::string out_path = base + ".out", err_path = base + ".err";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = argv, env = environment_with(environment);
    auto arg_pointers = pointers(args), env_pointers = pointers(env);
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, arg_pointers[0], &actions, nullptr, arg_pointers.data(),
                              env_pointers.data());
    posix_spawn_file_actions_destroy(&actions);

    if (!failed) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        pid_t done = 0;
        // 0 means still running.
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (done == 0) {
            kill(pid, SIGKILL);
            // Reaps the killed child; its status is dropped, so the result keeps -1.
            waitpid(pid, &status, 0);
        } else if (done == pid && WIFEXITED(status)) {
            result.status = WEXITSTATUS(status);
        }
    }
    result.out = take_file(out_path);
    result.err = take_file(err_path);
    std::filesystem::remove(base);
    return result;
}

ProcessResult run_gtd(const std::vector<std::string>& args,
                      const std::vector<std::string>& environment) {
    std::vector<std::string> argv = {GTD_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_process(argv, environment);
}

}  // namespace gtd::test
