// The terminal backend in a child process on a pseudo-terminal; the test plays the terminal:
// it answers the start-up queries, shows the output in a virtual terminal and types keys.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>

#include "platform/screen/backend.hpp"
#include "platform/screen/event_text.hpp"
#include "platform/screen/virtual_terminal.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::screen {
namespace {

using Clock = std::chrono::steady_clock;

// How the child ends once the screen is up.
enum class Ending { quit_key, exit_code_1, terminate_signal, segfault, uncaught_exception };
// What the child does first: only show its screen, or also hand the terminal to an outside
// program that reads a line.
enum class Outside { none, read_a_line };

// The child: show a screen, report each event on `report` until 'q', then end as told.
[[noreturn]] void run_child(int report, Ending ending, Outside outside) {
    ::unsetenv("COLORTERM");
    auto made = make_terminal_backend();
    if (!made.ok()) ::_exit(3);
    std::unique_ptr<Backend> backend = std::move(made.value);
    VideoBuffer video;
    video.put(0, 0, bytes_of("Привет ╔═╗"_cp), 0x1F);
    video.put(0, 1, bytes_of("ready"_cp), 0x07);
    backend->present(video);
    if (outside == Outside::read_a_line) {
        backend->suspend();
        char line[16];
        if (::write(1, "outside\r\n", 9) != 9 || ::read(0, line, sizeof line) <= 0) ::_exit(6);
        backend->resume();
    }
    if (ending == Ending::exit_code_1) std::exit(1);
    if (ending == Ending::segfault) std::raise(SIGSEGV);
    if (ending == Ending::uncaught_exception) std::terminate();  // what an uncaught throw does
    for (;;) {
        std::optional<Event> e = backend->next_event(10000);
        if (!e || e->kind == Event::Kind::end) ::_exit(4);
        if (e->kind == Event::Kind::key && e->key == key::typed('q')) break;
        std::string line = testing::event_text(*e) + "\n";
        if (::write(report, line.data(), line.size()) < 0) ::_exit(5);
    }
    backend.reset();
    ::_exit(0);
}

// The child on a pseudo-terminal and the test's end of it.
class PtyChild {
  public:
    // `reply` answers the child's keyboard query (as kitty or xterm would).
    PtyChild(Ending ending, std::string reply, Outside outside = Outside::none)
        : reply_(std::move(reply)) {
        int pipe_fds[2];
        if (::pipe(pipe_fds) != 0) return;
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        child_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (child_ == 0) {
            ::close(pipe_fds[0]);
            run_child(pipe_fds[1], ending, outside);
        }
        ::close(pipe_fds[1]);
        report_ = pipe_fds[0];
    }

    ~PtyChild() {
        if (child_ > 0 && !reaped_) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
        if (report_ >= 0) ::close(report_);
    }

    // Reads the child's output into the virtual terminal until `done` holds (or 5 s pass).
    bool pump_until(const std::function<bool()>& done) {
        Clock::time_point until = Clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (Clock::now() > until) return false;
            if (closed_) {
                ::usleep(5000);
                continue;
            }
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, 20) <= 0) continue;
            char buffer[4096];
            ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) {
                closed_ = true;  // the child is gone and the pty closed
                continue;
            }
            output_.append(buffer, std::size_t(n));
            term_.feed(std::string_view(buffer, std::size_t(n)));
            if (!replied_ && output_.find("\x1b[c") != std::string::npos) {
                replied_ = true;
                type(reply_);
            }
        }
        return true;
    }

    bool started() const { return child_ > 0; }
    bool screen_shown() {
        return pump_until([&] { return term_.row_text(1) == "ready"; });
    }
    bool sent(std::string_view bytes) {
        return pump_until([&] { return output_.find(bytes) != std::string::npos; });
    }
    void type(std::string_view bytes) {
        EXPECT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    bool raw_mode() const {
        termios t{};
        ::tcgetattr(master_, &t);
        return (t.c_lflag & ICANON) == 0;
    }
    void signal(int sig) const { ::kill(child_, sig); }

    // Waits for the child to end and reads the rest of its output; its wait status.
    int wait_child() {
        int status = -1;
        reaped_ = pump_until([&] { return ::waitpid(child_, &status, WNOHANG) == child_; });
        pump_until([&] { return closed_; });
        return status;
    }

    // The events the child reported, one per line.
    std::string reported() const {
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(report_, buffer, sizeof buffer)) > 0)
            text.append(buffer, std::size_t(n));
        return text;
    }

    void expect_restored() const {
        EXPECT_FALSE(term_.alternate_screen());
        EXPECT_TRUE(term_.cursor_visible());
        EXPECT_FALSE(raw_mode());
        EXPECT_NE(output_.find("\x1b[?1000l"), std::string::npos) << "mouse left on";
    }

    const testing::VirtualTerminal& term() const { return term_; }
    const std::string& output() const { return output_; }
    void clear_output() { output_.clear(); }

  private:
    pid_t child_ = -1;
    int master_ = -1, report_ = -1;
    bool replied_ = false, reaped_ = false, closed_ = false;
    std::string reply_, output_;
    testing::VirtualTerminal term_;
};

constexpr const char* kKittyReply = "\x1b[?0u\x1b[?62;c";
constexpr const char* kXtermReply = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";

TEST(TerminalBackend, KittyTerminalGivesModifierEventsAndIsRestored) {
    PtyChild pty(Ending::quit_key, kKittyReply);
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.screen_shown()) << ::testing::PrintToString(pty.output());
    EXPECT_TRUE(pty.term().alternate_screen());
    EXPECT_FALSE(pty.term().cursor_visible());
    EXPECT_TRUE(pty.raw_mode());
    EXPECT_EQ(pty.term().row_text(0), "Привет ╔═╗");
    EXPECT_EQ(pty.term().cell(0, 0).foreground, 15);
    EXPECT_EQ(pty.term().cell(0, 0).background, 4);
    ASSERT_TRUE(pty.sent("\x1b[>31u"));

    pty.type("\x1b[57442;5u\x1b[1;5P\x1b[57442;5:3u\x1b[<0;3;2M\x1b[1071;;1071uq");
    int status = pty.wait_child();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(pty.reported(), "hold Ctrl\nCtrl-F1\nrelease\nclick 2,1\nkey 009F\n");
    EXPECT_NE(pty.output().find("\x1b[<u"), std::string::npos) << "kitty flags not popped";
    pty.expect_restored();
}

TEST(TerminalBackend, XtermGetsNoKittyFlagsAndUsesTheStandIns) {
    PtyChild pty(Ending::quit_key, kXtermReply);
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.screen_shown());
    pty.type("\x1b");  // a lone Esc: told apart by the pause after it
    ::usleep(100 * 1000);
    pty.type("\x1d\x1bOP\x1c\x1b[<0;1;1M\x1b[23;3~\xd0\xafq");
    int status = pty.wait_child();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(pty.reported(),
              "Esc\nhold Ctrl\nCtrl-F1\nrelease\nshift-click 0,0\nAlt-F11\nkey 009F\n");
    EXPECT_EQ(pty.output().find("\x1b[>31u"), std::string::npos);
    EXPECT_EQ(pty.output().find("\x1b[<u"), std::string::npos);
    pty.expect_restored();
}

TEST(TerminalBackend, SuspendGivesTheTerminalAwayAndResumeRedraws) {
    PtyChild pty(Ending::quit_key, kKittyReply, Outside::read_a_line);
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.sent("outside"));
    EXPECT_FALSE(pty.term().alternate_screen());
    EXPECT_FALSE(pty.raw_mode());
    pty.clear_output();
    pty.type("go\r");
    ASSERT_TRUE(pty.screen_shown());
    EXPECT_TRUE(pty.term().alternate_screen());
    EXPECT_TRUE(pty.raw_mode());
    EXPECT_EQ(pty.term().row_text(0), "Привет ╔═╗");  // drawn again in full
    EXPECT_NE(pty.output().find("\x1b[>31u"), std::string::npos);
    pty.type("\x1b[57443uq");
    int status = pty.wait_child();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(pty.reported(), "hold Alt\n");
    pty.expect_restored();
}

TEST(TerminalBackend, TerminalIsRestoredHoweverTheProgramEnds) {
    struct Case {
        Ending ending;
        int signal;  // 0: exit code 1
    };
    const Case cases[] = {
        {Ending::exit_code_1, 0},
        {Ending::terminate_signal, SIGTERM},
        {Ending::segfault, SIGSEGV},
        {Ending::uncaught_exception, SIGABRT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ending " << int(c.ending));
        PtyChild pty(c.ending, kKittyReply);
        ASSERT_TRUE(pty.started());
        ASSERT_TRUE(pty.sent("ready"));  // the screen was drawn
        if (c.ending == Ending::terminate_signal) pty.signal(SIGTERM);
        int status = pty.wait_child();
        if (c.signal == 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        }
        EXPECT_NE(pty.output().find("\x1b[<u"), std::string::npos);
        pty.expect_restored();
    }
}

TEST(TerminalBackend, NoTerminalNoBackend) {
    // Under the test runner standard input may be a terminal; a pipe never is.
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    int saved = ::dup(0);
    ::dup2(pipe_fds[0], 0);
    auto made = make_terminal_backend();
    ::dup2(saved, 0);
    ::close(saved);
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    EXPECT_FALSE(made.ok());
    EXPECT_EQ(made.value, nullptr);
    EXPECT_NE(made.error.find("not a terminal"), std::string::npos) << made.error;
}

}  // namespace
}  // namespace gtd::screen
