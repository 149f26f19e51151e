// One run in a real terminal: gtd inside a detached tmux pane of 80 x 25, driven by tmux
// send-keys and read back with capture-pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <thread>

#include "formats/declaration_file.hpp"
#include "formats/declaration_header.hpp"
#include "platform/text/cp866.hpp"
#include "scenarios/gtd_process.hpp"
#include "scenarios/scratch.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;

// A tmux server of the test's own: -L gives it a separate socket, so the user's sessions are not
// touched, and the empty configuration keeps personal settings out of the picture. The destructor
// kills the server, and with it a gtd left running by a failed assertion. Commands address the one
// session, "gtd", which the test must create first.
class Tmux {
  public:
    explicit Tmux(std::string server) : server_(std::move(server)) {}
    ~Tmux() { run({"kill-server"}); }

    ProcessResult run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"tmux", "-L", server_, "-f", "/dev/null"});
        return run_process(args, {"TMUX"}, std::chrono::seconds(10));
    }
    // capture-pane gives plain text without colours and drops the blanks at line ends, so pictures
    // compare by characters alone.
    std::string pane() const { return run({"capture-pane", "-p", "-t", "gtd"}).out; }
    // Polls the pane until the text shows; false after the time limit.
    bool wait_for(const std::string& text) const {
        return wait_until([&](const std::string& shown) { return shown.find(text) != npos; });
    }
    // Polls until the whole pane is this picture.
    bool wait_for_pane(const std::string& picture) const {
        return wait_until([&](const std::string& shown) { return shown == picture; });
    }
    // gtd draws in its own time, so the pane is captured again every 20 ms until the condition
    // holds or 10 seconds are over. The steady clock keeps the limit right when the system time is
    // changed.
    bool wait_until(const std::function<bool(const std::string&)>& shown) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (shown(pane())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    void resize(int columns, int rows) const {
        run({"resize-window", "-t", "gtd", "-x", std::to_string(columns), "-y",
             std::to_string(rows)});
    }
    // The session closes when the command in its only pane ends, so the tests use this to learn
    // that gtd has left.
    bool session_alive() const { return run({"has-session", "-t", "gtd"}).status == 0; }

  private:
    static constexpr auto npos = std::string::npos;
    std::string server_;
};

bool tmux_installed() {
    // "command -v" is built into the shell, hence the call through /bin/sh.
    return run_process({"/bin/sh", "-c", "command -v tmux"}).status == 0;
}

TEST(Terminal, MainMenuAnswersKeysAndLeaves) {
    if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    Scratch scratch;
    fs::path root = scratch.path() / "root", status = scratch.path() / "status";
    ASSERT_EQ(run_gtd({"--new-root", root.string()}).status, 0);

    // The process id keeps test processes running side by side on separate servers.
    Tmux tmux("gtd-test-" + std::to_string(getpid()));
    // The shell stays in the pane until echo has written the exit status. Once the session is
    // gone, the status file is therefore complete. The quotes keep a path with blanks in one
    // piece.
    std::string command = "TERM=tmux-256color GTD_ROOT='" + root.string() +
                          "' '" GTD_BINARY "'; echo $? > '" + status.string() + "'";
    ASSERT_EQ(tmux.run({"new-session", "-d", "-s", "gtd", "-x", "80", "-y", "25", command}).status,
              0);
    // Keys are sent only after the screen they are meant for has shown; this order holds
    // throughout the tests here.
    ASSERT_TRUE(tmux.wait_for("ГЛАВНОЕ МЕНЮ")) << tmux.pane();

    tmux.run({"send-keys", "-t", "gtd", "F10"});
    ASSERT_TRUE(tmux.wait_for("Выйти из системы?")) << tmux.pane();
    // With -l tmux sends the text as typed characters and does not look it up as a key name.
    tmux.run({"send-keys", "-t", "gtd", "-l", "Д"});

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop ends on the deadline too, so the expectation after it tells a program that left
    // from one that hangs.
    while (tmux.session_alive() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(tmux.session_alive()) << tmux.pane();
    std::ifstream in(status);
    // echo adds the line feed, so a normal exit reads "0\n".
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "0\n");
}

// Typed in a terminal, the Ukrainian letters code page 866 lacks are saved as Ukrainian typists
// wrote them: і as the Latin i, ґ as г; є and ї are the code page's own.
TEST(Terminal, UkrainianLettersAreTypedAsTheCodePageWritesThem) {
    if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    Scratch scratch;
    fs::path root = scratch.path() / "root";
    ASSERT_EQ(run_gtd({"--new-root", root.string()}).status, 0);
    std::string number;
    // setw(5) stops after five characters, whatever follows them in the file. The number is read
    // before gtd starts, because it names the file to look for at the end and saving may move the
    // counter on.
    std::ifstream(root / "cnf" / "number.cnf") >> std::setw(5) >> number;
    Tmux tmux("gtd-test-letters-" + std::to_string(getpid()));
    std::string command =
        "TERM=tmux-256color '" GTD_BINARY "' --root '" + root.string() + "' declar 1";
    ASSERT_EQ(tmux.run({"new-session", "-d", "-s", "gtd", "-x", "80", "-y", "25", command}).status,
              0);
    ASSERT_TRUE(tmux.wait_for("Импорт")) << tmux.pane();  // the declaration type chooser
    tmux.run({"send-keys", "-t", "gtd", "Enter"});
    ASSERT_TRUE(tmux.wait_for("7.Справочн.номер")) << tmux.pane();
    // A click on box 2's first line (column 2, row 2), then the name as pasted text.
    tmux.run({"send-keys", "-t", "gtd", "-H", "1b", "5b", "3c", "30", "3b", "33", "3b",
              "33",        "4d", "1b",  "5b", "3c", "30", "3b", "33", "3b", "33", "6d"});
    tmux.run({"send-keys", "-t", "gtd", "-l", "Дніпро Ґрунт Її є"});
    // The pane already shows the replaced letters: "Дніпро Ґрунт" went in, "Днiпро Грунт" with a
    // Latin i comes back. Waiting for it also makes sure the whole text has arrived before Escape.
    ASSERT_TRUE(tmux.wait_for("Днiпро Грунт Її є")) << tmux.pane();
    tmux.run({"send-keys", "-t", "gtd", "Escape"});
    ASSERT_TRUE(tmux.wait_for("Сохранить")) << tmux.pane();
    tmux.run({"send-keys", "-t", "gtd", "-l", "д"});
    // The declaration is read only after the session has ended, when gtd can no longer be writing
    // it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (tmux.session_alive() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    std::ifstream in(root / "doc" / (number + ".imd"), std::ios::binary);
    const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(in), {});
    auto declaration = formats::decode_declaration(file);
    ASSERT_TRUE(declaration) << number;
    const auto want = cp866::encode("Днiпро Грунт Її є");  // a Latin i
    // Only as many bytes as the expected text has are compared, starting at the first line of box
    // 2; what follows in that line is left open.
    EXPECT_TRUE(
        std::equal(want.begin(), want.end(),
                   declaration->header.begin() +
                       static_cast<std::ptrdiff_t>(formats::kHeader.box2_name.line(1).offset)));
}

// A terminal below 80 x 25 shows why and takes no keys; grown back it shows the same picture,
// and a larger one shows it centred.
TEST(Terminal, SmallTerminalWaitsAndLargerCentres) {
    if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    Scratch scratch;
    fs::path root = scratch.path() / "root";
    ASSERT_EQ(run_gtd({"--new-root", root.string()}).status, 0);
    Tmux tmux("gtd-test-size-" + std::to_string(getpid()));
    std::string command = "TERM=tmux-256color '" GTD_BINARY "' --root '" + root.string() + "'";
    ASSERT_EQ(tmux.run({"new-session", "-d", "-s", "gtd", "-x", "80", "-y", "25", command}).status,
              0);
    ASSERT_TRUE(tmux.wait_for("ГЛАВНОЕ МЕНЮ")) << tmux.pane();
    // The reference for both comparisons below, taken at exactly 80 x 25.
    const std::string picture = tmux.pane();

    // The first size is one row short, the others are short both ways. The full notice has 61
    // characters, more than 60 columns hold, so the narrower cases look for a piece that stands
    // unbroken on one line.
    for (auto [columns, rows, notice] :
         {std::tuple{80, 24, "gtd needs a terminal of at least 80 × 25; this one is 80 × 24"},
          std::tuple{60, 20, "this one is 60 × 20"}, std::tuple{30, 10, "least 80 × 25;"}}) {
        tmux.resize(columns, rows);
        ASSERT_TRUE(tmux.wait_for(notice)) << columns << " x " << rows << "\n" << tmux.pane();
        EXPECT_EQ(tmux.pane().find("ГЛАВНОЕ МЕНЮ"), std::string::npos) << tmux.pane();
        tmux.run({"send-keys", "-t", "gtd", "Down"});  // dropped while the notice shows
    }
    tmux.resize(80, 25);
    EXPECT_TRUE(tmux.wait_for_pane(picture)) << tmux.pane();

    tmux.resize(100, 31);
    // 31 rows less 25 leave 6, so 3 above and 3 below; 100 columns less 80 leave 20, so 10 blanks
    // on the left.
    std::string centred(3, '\n');
    std::istringstream lines(picture);
    for (std::string line; std::getline(lines, line);)
        centred += (line.empty() ? "" : std::string(10, ' ') + line) + "\n";
    centred += std::string(3, '\n');
    EXPECT_TRUE(tmux.wait_for_pane(centred)) << tmux.pane();
}

}  // namespace
}  // namespace gtd::test
