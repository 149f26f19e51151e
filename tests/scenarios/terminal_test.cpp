// One run in a real terminal: gtd inside a detached tmux pane of 80 x 25, driven by tmux
// send-keys and read back with capture-pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "scenarios/gtd_process.hpp"
#include "scenarios/scratch.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;

class Tmux {
  public:
    explicit Tmux(std::string server) : server_(std::move(server)) {}
    ~Tmux() { run({"kill-server"}); }

    ProcessResult run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"tmux", "-L", server_, "-f", "/dev/null"});
        return run_process(args, {"TMUX"}, std::chrono::seconds(10));
    }
    std::string pane() const { return run({"capture-pane", "-p", "-t", "gtd"}).out; }
    // Polls the pane until the text shows; false after the time limit.
    bool wait_for(const std::string& text) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (pane().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    bool session_alive() const { return run({"has-session", "-t", "gtd"}).status == 0; }

  private:
    std::string server_;
};

bool tmux_installed() {
    return run_process({"/bin/sh", "-c", "command -v tmux"}).status == 0;
}

TEST(Terminal, MainMenuAnswersKeysAndLeaves) {
    if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    Scratch scratch;
    fs::path root = scratch.path() / "root", status = scratch.path() / "status";
    ASSERT_EQ(run_gtd({"--new-root", root.string()}).status, 0);

    Tmux tmux("gtd-test-" + std::to_string(getpid()));
    std::string command = "TERM=tmux-256color GTD_ROOT='" + root.string() +
                          "' '" GTD_BINARY "'; echo $? > '" + status.string() + "'";
    ASSERT_EQ(tmux.run({"new-session", "-d", "-s", "gtd", "-x", "80", "-y", "25", command}).status,
              0);
    ASSERT_TRUE(tmux.wait_for("ГЛАВНОЕ МЕНЮ")) << tmux.pane();

    tmux.run({"send-keys", "-t", "gtd", "F10"});
    ASSERT_TRUE(tmux.wait_for("Выйти из системы?")) << tmux.pane();
    tmux.run({"send-keys", "-t", "gtd", "-l", "Д"});

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (tmux.session_alive() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(tmux.session_alive()) << tmux.pane();
    std::ifstream in(status);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "0\n");
}

}  // namespace
}  // namespace gtd::test
