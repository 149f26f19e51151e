/*
 * Puts the terminal into raw mode, moves bytes to and from it, and gives it back on leave, normal
 * exit, fatal signal or terminate. Opening saves the terminal settings; entering stores the
 * teardown bytes beside them in one process-wide record, which every way out replays through the
 * same function. The record's active flag makes that replay happen once per enter. Resize signals
 * merely set a flag, which the caller polls and clears.
 */
#include "platform/screen/tty.hpp"

#include <linux/tiocl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace gtd::screen {
namespace {

constexpr int kIn = 0, kOut = 1;

// What a signal handler needs to give the terminal back. Process-wide because signals are:
// it is written only while no handler can use it (the active flag is cleared first).
struct Restore {
    std::array<char, 256> bytes{};
    std::size_t size = 0;
    termios saved{};
    volatile std::sig_atomic_t active = 0;
};
Restore g_restore;
volatile std::sig_atomic_t g_resized = 0;

constexpr std::array<int, 5> kFatalSignals = {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT};
std::array<struct sigaction, kFatalSignals.size()> g_previous{};
bool g_handlers_installed = false;
std::terminate_handler g_previous_terminate = nullptr;

// Async-signal-safe: write(2) and tcsetattr(3) only.
void restore_terminal() {
    if (!g_restore.active) return;
    // Cleared before the work, so the ways out may overlap: a leave followed by the destructor and
    // the exit hook sends the teardown once.
    g_restore.active = 0;
    std::size_t done = 0;
    while (done < g_restore.size) {
        ssize_t n = ::write(kOut, g_restore.bytes.data() + done, g_restore.size - done);
        if (n <= 0 && errno != EINTR) break;
        if (n > 0) done += std::size_t(n);
    }
    ::tcsetattr(kIn, TCSANOW, &g_restore.saved);
}

void on_fatal_signal(int sig) {
    restore_terminal();
    std::raise(sig);  // the handler was reset to the default: the signal now ends the process
}

void on_resize(int) {
    g_resized = 1;
}

// The previous handler normally aborts, which raises SIGABRT and reaches the fatal handler; the
// flag is clear by then, so nothing is sent twice.
void on_terminate() {
    restore_terminal();
    if (g_previous_terminate) g_previous_terminate();
    std::abort();
}

void install_handlers() {
    if (g_handlers_installed) return;
    g_handlers_installed = true;
    // An exit hook cannot be unregistered, so it is added once per process even if the handlers
    // are removed and installed again.
    static bool at_exit_registered = false;
    if (!at_exit_registered) {
        at_exit_registered = true;
        std::atexit(restore_terminal);
    }
    struct sigaction fatal {};
    fatal.sa_handler = on_fatal_signal;
    fatal.sa_flags = SA_RESETHAND;
    sigemptyset(&fatal.sa_mask);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &fatal, &g_previous[i]);
    struct sigaction resize {};
    resize.sa_handler = on_resize;
    sigemptyset(&resize.sa_mask);
    sigaction(SIGWINCH, &resize, nullptr);
    g_previous_terminate = std::set_terminate(on_terminate);
}

void remove_handlers() {
    if (!g_handlers_installed) return;
    g_handlers_installed = false;
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &g_previous[i], nullptr);
    signal(SIGWINCH, SIG_DFL);
    std::set_terminate(g_previous_terminate);
}

}  // namespace

Result<std::unique_ptr<Tty>, std::string> Tty::open() {
    if (!::isatty(kIn)) return failure("standard input is not a terminal");
    if (!::isatty(kOut)) return failure("standard output is not a terminal");
    // While the terminal is raw, reading its settings here would save raw mode as the state to
    // return to.
    if (g_restore.active) return failure("the terminal is already in use");
    if (::tcgetattr(kIn, &g_restore.saved) != 0)
        return failure("cannot read the terminal settings");
    return {std::unique_ptr<Tty>(new Tty()), {}};
}

Tty::~Tty() {
    leave();
    remove_handlers();
}

void Tty::enter(std::string_view setup, std::string_view teardown) {
    // Built from the saved settings, not the current ones, so entering again while already raw
    // just replaces the teardown. Teardown bytes beyond the 256 the record holds are cut off.
    termios raw = g_restore.saved;
    ::cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    g_restore.active = 0;
    g_restore.size = std::min(teardown.size(), g_restore.bytes.size());
    std::memcpy(g_restore.bytes.data(), teardown.data(), g_restore.size);
    install_handlers();
    ::tcsetattr(kIn, TCSANOW, &raw);
    // Set before the setup bytes go out, so a signal halfway through them still sends the
    // teardown.
    g_restore.active = 1;
    write(setup);
}

void Tty::leave() {
    restore_terminal();
}

void Tty::write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(kOut, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(std::size_t(n));
    }
}

// Waits in poll, a negative timeout meaning for ever. A signal such as a resize ends the wait as
// interrupted, so the caller can look at the flag; end of input counts as closed.
Tty::Read Tty::read(int timeout_ms, std::string& into) {
    pollfd fd{kIn, POLLIN, 0};
    int ready = ::poll(&fd, 1, timeout_ms < 0 ? -1 : timeout_ms);
    if (ready < 0) return errno == EINTR ? Read::interrupted : Read::closed;
    if (ready == 0) return Read::timeout;
    std::array<char, 4096> buffer;
    ssize_t n = ::read(kIn, buffer.data(), buffer.size());
    if (n < 0) return errno == EINTR || errno == EAGAIN ? Read::interrupted : Read::closed;
    if (n == 0) return Read::closed;
    into.append(buffer.data(), std::size_t(n));
    return Read::data;
}

std::optional<unsigned> Tty::console_shift_state() const {
    // One byte carries the request in and the shift state out.
    char request = TIOCL_GETSHIFTSTATE;
    if (::ioctl(kIn, TIOCLINUX, &request) != 0) return std::nullopt;
    // Through unsigned char, a state of 0x80 stays 128 instead of being sign-extended.
    return static_cast<unsigned char>(request);
}

std::optional<Tty::Size> Tty::size() const {
    winsize ws{};
    if (::ioctl(kOut, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0)
        return std::nullopt;
    return Size{ws.ws_col, ws.ws_row};
}

// Several resizes between two calls are reported as one.
bool Tty::take_resized() {
    bool resized = g_resized != 0;
    g_resized = 0;
    return resized;
}

}  // namespace gtd::screen
