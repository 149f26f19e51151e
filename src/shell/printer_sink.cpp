/*
 * Sends a print job's bytes to their destination and reports whether they got there. With no
 * command words the bytes are appended to a file beneath the root. Otherwise a command is started
 * for each write and reads them from a pipe on its standard input. Success then needs both a
 * complete write and exit code 0.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string_view>

#include "shell/outside_program.hpp"
#include "shell/spooler.hpp"
#include "shell/write_all.hpp"

namespace gtd::shell {

namespace {

// Splits at blanks alone; quotes and backslashes are ordinary characters. A blank or empty command
// yields no words, which makes write() choose the file.
std::vector<std::string> words_of(std::string_view command) {
    constexpr std::string_view kBlanks = " \t";
    std::vector<std::string> words;
    for (auto start = command.find_first_not_of(kBlanks); start != std::string_view::npos;
         start = command.find_first_not_of(kBlanks, start)) {
        auto end = std::min(command.find_first_of(kBlanks, start), command.size());
        words.emplace_back(command.substr(start, end - start));
        start = end;
    }
    return words;
}

// A command that stops reading early must give the host a failed write, not SIGPIPE.
class BrokenPipeHeld {
  public:
    BrokenPipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        was_pending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
    }
    ~BrokenPipeHeld() {
        // A SIGPIPE pending before the block is left for its owner. Otherwise the one our write
        // raised is consumed before the old mask returns, or unblocking would deliver it.
        if (!was_pending_) {
            timespec no_wait{};
            while (sigtimedwait(&pipe_, nullptr, &no_wait) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
    }
    BrokenPipeHeld(const BrokenPipeHeld&) = delete;
    BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

  private:
    sigset_t pipe_{}, saved_{};
    bool was_pending_ = false;
};

}  // namespace

PrinterSinkImpl::PrinterSinkImpl(dos::Beneath root, std::filesystem::path file, std::string command)
    : root_(std::move(root)), file_(std::move(file)), command_(words_of(command)) {}

bool PrinterSinkImpl::write(std::span<const std::uint8_t> bytes) {
    return command_.empty() ? append_to_file(bytes) : pipe_to_command(bytes);
}

bool PrinterSinkImpl::append_to_file(std::span<const std::uint8_t> bytes) {
    if (file_.has_parent_path()) root_.make_directories(file_.parent_path());
    const int fd = root_.open(file_, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return false;
    struct stat before {};
    // The size must be taken before the write, since it is the length to cut back to.
    bool ok = ::fstat(fd, &before) == 0 && write_all(fd, bytes);
    // A write cut short (full disk) is taken back, so a retry does not print a torn copy.
    if (!ok && S_ISREG(before.st_mode)) {
        [[maybe_unused]] int taken_back = ::ftruncate(fd, before.st_size);
    }
    // close comes first so that it runs even after a failed write, and its own error counts as
    // failure.
    return ::close(fd) == 0 && ok;
}

bool PrinterSinkImpl::pipe_to_command(std::span<const std::uint8_t> bytes) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    // Started before SIGPIPE is blocked, because a child process inherits the signal mask.
    int pid = start_process((root_.folder() / file_).parent_path(), command_,
                            {.input = ends[0], .quiet = true});
    ::close(ends[0]);
    bool written = false;
    {
        BrokenPipeHeld held;
        written = pid > 0 && write_all(ends[1], bytes);
        ::close(ends[1]);
    }
    int exit_code = wait_process(pid);
    return written && exit_code == 0;
}

}  // namespace gtd::shell
