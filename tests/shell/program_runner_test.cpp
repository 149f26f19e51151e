/*
 * Runs small test programs through the host and the session and checks what passes between a
 * caller and the program it starts: the exchange buffer, the start mode, the PSP, memory blocks,
 * windows and key labels. The programs are plain functions in a table that note what they observe
 * in one shared record, which is reset before each test and read after the run. The menu tests
 * drive the main menu with scripted keys and clicks and look up its screens in the backend's
 * history.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "shell/session.hpp"
#include "shell_fixture.hpp"

namespace gtd::test {
namespace {

// What the test programs saw; reset by every test.
struct Seen {
    // The child's mode starts at a value no test uses as a start mode, so a child that never ran
    // cannot pass for one started with mode 0.
    std::uint16_t caller_mode = 0, child_mode = 0xEEEE;
    std::uint16_t child_result = 0;
    std::string child_got, caller_got;
    std::uint16_t caller_psp = 0, child_psp = 0, psp_after = 0;
    std::uint16_t own_block = 0, handed_block = 0, own_owner_after = 0, handed_owner_after = 0;
    bool screen_back = false, labels_back = false;
    std::uint16_t mode_after = 0;
    int runs = 0;
    std::string argument;
};
// Global because the programs receive nothing but the host and have no other way to report to the
// test.
Seen seen;

constexpr std::string_view kHello = "list request";
constexpr std::string_view kResult = "selection list";

// Notes what it was given, then deliberately leaves traces: an open window, a changed label, two
// memory blocks and new exchange contents. The caller afterwards records which of them the host
// has undone.
int child(Host& host) {
    ++seen.runs;
    seen.child_mode = host.start_mode();
    seen.child_got = std::string(host.exchange().begin(), host.exchange().begin() + kHello.size());
    dos::Arena& arena = host.dos().arena;
    seen.child_psp = arena.current_psp();
    seen.own_block = arena.allocate(4).value;
    // A block made in the caller's name, as the loader does for the editor.
    arena.set_current_psp(seen.caller_psp);
    seen.handed_block = arena.allocate(4).value;
    // Back to its own PSP, so that only the one block above counts as the caller's.
    arena.set_current_psp(seen.child_psp);
    host.open_window({5, 5, 50, 15});
    host.frame_window({5, 5, 50, 15}, 0x4F);
    host.set_key_label(3, "Чужой "_cp);
    // Wipes the request first, so that what the caller reads back can only be the child's answer.
    std::fill(host.exchange().begin(), host.exchange().end(), 0);
    host.exchange_put(
        std::span(reinterpret_cast<const std::uint8_t*>(kResult.data()), kResult.size()));
    // Becomes the result of the caller's run_program.
    return 7;
}

// Expects to be started with a mode of its own and runs the child in the middle, taking notes on
// both sides of that call.
int caller(Host& host) {
    seen.caller_mode = host.start_mode();
    seen.caller_psp = host.dos().arena.current_psp();
    host.reset_key_bar();
    host.open_window({0, 0, 79, 23});
    host.frame_window({0, 0, 79, 23}, 0x1F);
    // Copied after the caller's own drawing and just before the child runs, as the state the
    // screen must return to.
    screen::VideoBuffer before = host.video();
    host.exchange_put(
        std::span(reinterpret_cast<const std::uint8_t*>(kHello.data()), kHello.size()));
    // The mixed case is deliberate: the name must still find "_child" in the table.
    seen.child_result = host.run_program("DAT\\_Child.EXE");
    std::array<std::uint8_t, kResult.size()> back{};
    host.exchange_get(back);
    seen.caller_got = std::string(back.begin(), back.end());
    seen.psp_after = host.dos().arena.current_psp();
    // Read while the caller is still running, so the child's end alone decides the owners seen
    // here; 0 means the block is free.
    seen.own_owner_after = host.dos().arena.owner(seen.own_block);
    seen.handed_owner_after = host.dos().arena.owner(seen.handed_block);
    seen.mode_after = host.start_mode();
    seen.screen_back = same_screen(host.video(), before);
    seen.labels_back = !row_has(host.video(), 24, "Чужой");
    return 3;
}

// Meant to run with no keys queued: the read throws while the window is still open.
int waits_for_a_key(Host& host) {
    ++seen.runs;
    host.open_window({1, 1, 10, 10});
    host.read_key();
    return 0;
}

// Returns without closing its window, which is left to the host.
int leaves_a_window(Host& host) {
    ++seen.runs;
    seen.child_mode = host.start_mode();
    host.open_window({1, 1, 10, 10});
    host.frame_window({1, 1, 10, 10}, 0x4F);
    return 0;
}

// Keeps the whole fixed-size argument, zeros included, so that a test can also see what follows
// the path.
int edits_a_file(Host& host) {
    ++seen.runs;
    std::array<std::uint8_t, shell::kPathArgumentSize> path{};
    host.exchange_get(path);
    seen.argument.assign(path.begin(), path.end());
    return 0;
}

constexpr auto kFirstJob = "Новая декларация"_cp;
constexpr auto kSecondJob = "Список деклараций"_cp;
// The number is the start mode the program receives, so one program can offer several jobs in the
// menu.
const shell::Job kJobs[] = {{kFirstJob, 1}, {kSecondJob, 13}};
constexpr auto kCountries = "Страны мира"_cp;
constexpr auto kCurrencies = "Валюты"_cp;
constexpr auto kDictionaries = "Справочники"_cp;
// These jobs differ by file, not by mode; the path reaches the program through the exchange
// buffer.
const shell::Job kDictionaryJobs[] = {{kCountries, 0, "dat\\earth.dat"},
                                      {kCurrencies, 0, "dat\\currenc.dat"}};
// "_nofile" is listed here but not installed, while SetUp installs "_unlisted", which is missing
// here; a program needs both to start. One test takes "declar" by its index 4, so the order
// matters. The title on the last entry gathers its jobs in a sub-menu.
const shell::Program kPrograms[] = {
    {"caller", caller, {}},
    {"_child", child, {}},
    {"_nofile", child, {}},
    {"waiter", waits_for_a_key, {}},
    {"declar", leaves_a_window, kJobs},
    {"_recedt", edits_a_file, kDictionaryJobs, kDictionaries},
};

class ProgramRunnerTest : public ShellTest {
  protected:
    ProgramRunnerTest() : ShellTest(kPrograms) {}
    void SetUp() override {
        seen = Seen{};
        for (auto name : {"caller", "_child", "waiter", "declar", "_recedt"}) install(name);
        install("_unlisted");
    }
    shell::Session session() {
        return shell::Session(machine, backend, settings, spooler, kPrograms,
                              shell::SessionOptions{root.path(), 4, clock});
    }
};

TEST_F(ProgramRunnerTest, ANestedProgramGetsTheExchangeBufferAndItsCallerTheResults) {
    shell::Session s = session();
    EXPECT_EQ(s.run("caller", 5), 3);
    EXPECT_EQ(seen.caller_mode, 5);
    // The caller ran with mode 5, but run_program starts the child with 0.
    EXPECT_EQ(seen.child_mode, 0);
    EXPECT_EQ(seen.child_got, kHello);
    EXPECT_EQ(seen.child_result, 7);
    EXPECT_EQ(seen.caller_got, kResult);
    // Its own PSP meanwhile; afterwards the caller's PSP, start mode, screen and labels.
    EXPECT_NE(seen.child_psp, seen.caller_psp);
    EXPECT_EQ(seen.psp_after, seen.caller_psp);
    EXPECT_EQ(seen.mode_after, 5);
    EXPECT_TRUE(seen.screen_back);
    EXPECT_TRUE(seen.labels_back);
    // What the child left in its own name is freed; what it made for the caller stays.
    EXPECT_EQ(seen.own_owner_after, 0);
    EXPECT_EQ(seen.handed_owner_after, seen.caller_psp);
    EXPECT_EQ(machine.arena.owner(seen.handed_block), 0);  // gone with the caller
}

TEST_F(ProgramRunnerTest, AProgramThatCannotStartIsReportedAndGivesNotFound) {
    struct Case {
        std::string_view path, shown;
    };
    // The path with ".." leads to an installed program and is still refused. In the last row the
    // length of 16 takes in the zero and the x behind it.
    const Case cases[] = {
        {"dat\\_nofile.exe", "Программа _nofile не может быть запущена"},      // no file
        {"dat\\_unlisted.exe", "Программа _unlisted не может быть запущена"},  // not a program
        {"doc\\_child.exe", "Программа _child.exe не может быть запущена"},
        {"dat\\..\\dat\\_child.exe", "не может быть запущена"},
        {std::string_view("dat\\_child.exe\0x", 16), ""},  // the zero ends the path: it runs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        seen.runs = 0;
        // Answers the message box. The child in the last row reads no key, so there the Esc stays
        // queued, which is why that row skips the check for an empty queue.
        backend.keys({key::Esc});
        std::uint16_t result = host().run_program(c.path);
        if (c.shown.empty()) {
            EXPECT_EQ(result, 7);
            EXPECT_EQ(seen.runs, 1);
            continue;
        }
        EXPECT_EQ(result, kNotFound);
        EXPECT_EQ(seen.runs, 0);
        EXPECT_GE(row_with(backend.presented, c.shown), 0);
        EXPECT_TRUE(backend.events.empty());  // the message waited for the key
    }
}

TEST_F(ProgramRunnerTest, WindowsAProgramLeavesOpenCloseWhenItEnds) {
    host().video().put(0, 2, cp866::encode("caller's screen"), 0x07);
    // Includes the text just written, so the comparison shows that the area under the program's
    // window came back.
    screen::VideoBuffer before = host().video();
    shell::Session s = session();
    // Index 4 is "declar", which returns with its window open.
    EXPECT_EQ(host().start(kPrograms[4], 2), 0);
    EXPECT_EQ(seen.child_mode, 2);
    EXPECT_TRUE(same_screen(host().video(), before));
    EXPECT_EQ(host().console().windows.depth(), 0u);
}

TEST_F(ProgramRunnerTest, TheSessionRunsOnlyInstalledProgramsOfTheTable) {
    shell::Session s = session();
    // An unknown name and a listed program without a file both give status 1, and neither runs any
    // program code.
    EXPECT_EQ(s.run("nosuch", 0), 1);
    EXPECT_EQ(s.run("_nofile", 0), 1);
    EXPECT_EQ(seen.runs, 0);
    // Capitals are accepted here too.
    EXPECT_EQ(s.run("DECLAR", 4), 0);
    EXPECT_EQ(seen.child_mode, 4);
}

TEST_F(ProgramRunnerTest, AKeyScriptEndingWhileAProgramWaitsEndsTheRunWith124) {
    shell::Session s = session();
    // The script is empty, so the program's read throws through its open window, and the session
    // turns that into a status.
    EXPECT_EQ(s.run("waiter", 0), shell::kScriptEndedStatus);
    EXPECT_EQ(seen.runs, 1);
}

TEST_F(ProgramRunnerTest, TheMainMenuStartsJobsWithTheirStartModes) {
    shell::Session s = session();
    auto yes = key::typed(cp866::encode("д")[0]);
    // Second job, then Esc answered "no", then F10 answered yes.
    backend.keys({key::Down, key::Enter, key::Esc}).type("n").keys({key::F10, yes});
    EXPECT_EQ(s.run_menu(), 0);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.child_mode, 13);
    // The first screen the menu waited on, before any key was handled.
    const screen::VideoBuffer& menu = backend.history.front();
    EXPECT_GE(row_with(menu, "ГЛАВНОЕ МЕНЮ"), 0);
    EXPECT_TRUE(row_has(menu, 24, "1Помощь"));
    EXPECT_TRUE(row_has(menu, 24, "10Выход"));
    int row = row_with(menu, "Новая декларация");
    ASSERT_GE(row, 0);
    EXPECT_TRUE(row_has(menu, row, "declar"));
    EXPECT_TRUE(row_has(menu, row + 1, "Список деклараций"));
    EXPECT_GE(row_with(backend.presented, "Выйти из системы?"), 0);
    EXPECT_TRUE(backend.events.empty());
}

TEST_F(ProgramRunnerTest, TheMainMenuTakesClicksAndEndsWith124WhenTheScriptEnds) {
    shell::Session s = session();
    // This first run only serves to find the row of the first job for the clicks below. With both
    // keys used up the menu waits for input, which ends the run.
    backend.keys({key::Esc, key::Esc});  // look at the menu: Esc, then cancel the question
    EXPECT_EQ(s.run_menu(), shell::kScriptEndedStatus);
    int row = row_with(backend.history.front(), "Новая декларация");
    ASSERT_GE(row, 0);
    // A click on the second job selects it, a second click starts it.
    backend.click(30, row + 1).click(30, row + 1);
    // Two clicks on the dictionaries open their sub-menu; the right button closes it.
    backend.click(30, row + 2).click(30, row + 2).click(0, 0, screen::button::right);
    backend.click(75, 24).keys({key::Enter});  // F10, yes to leaving
    EXPECT_EQ(s.run_menu(), 0);
    EXPECT_EQ(seen.child_mode, 13);
    // The sub-menu was open only for a while, so it is searched for in all recorded screens.
    EXPECT_TRUE(std::any_of(backend.history.begin(), backend.history.end(),
                            [](const auto& v) { return row_with(v, "Страны мира") >= 0; }));
    EXPECT_GE(row_with(backend.presented, "Выйти из системы?"), 0);
}

TEST_F(ProgramRunnerTest, AMenuJobWithAFileHandsItsPathOverInTheExchangeBuffer) {
    shell::Session s = session();
    // Old contents of the buffer: any x left behind the path would show in the comparison below.
    host().exchange_put(std::vector<std::uint8_t>(200, 'x'));
    // The second job of the dictionaries' sub-menu, then back to the main menu and out.
    backend.keys({key::End, key::Enter, key::Down, key::Enter, key::Esc, key::F10}).type("y");
    EXPECT_EQ(s.run_menu(), 0);
    ASSERT_EQ(seen.runs, 1);
    // The path must be followed by zeros up to the full argument size.
    std::string expected = "dat\\currenc.dat";
    expected.resize(shell::kPathArgumentSize, '\0');
    EXPECT_EQ(seen.argument, expected);
}

// The screen the main menu waited on for the key that asked whether to leave.
const screen::VideoBuffer* before_the_question(const std::vector<screen::VideoBuffer>& history) {
    // Starts at 1 because the result is the screen before the match. The pointer refers into the
    // given history and lasts only as long as that vector is unchanged; it is null if no later
    // screen shows the question.
    for (std::size_t i = 1; i < history.size(); ++i)
        if (row_with(history[i], "Выйти из системы?") >= 0) return &history[i - 1];
    return nullptr;
}

TEST_F(ProgramRunnerTest, ASubMenuStartsItsJobsAndClosesWithoutTheQuestion) {
    struct Case {
        const char* how;
        void (*close)(ScriptedBackend&);
    };
    const Case cases[] = {
        {"Esc", [](ScriptedBackend& b) { b.keys({key::Esc}); }},
        {"F10", [](ScriptedBackend& b) { b.keys({key::F10}); }},
        {"right button", [](ScriptedBackend& b) { b.click(0, 0, screen::button::right); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        seen = Seen{};
        // The indexes below count from the first screen of this run, so screens of the previous
        // row must go.
        backend.history.clear();
        shell::Session s = session();
        // The sub-menu's first job; it is current again when the job ends, and is closed.
        backend.keys({key::End, key::Enter, key::Enter});
        c.close(backend);
        backend.keys({key::F10}).type("y");
        EXPECT_EQ(s.run_menu(), 0);
        EXPECT_EQ(seen.runs, 1);
        EXPECT_STREQ(seen.argument.c_str(), "dat\\earth.dat");
        // Guards the indexes: 0 is the menu at the start, 1 after End, 2 the open sub-menu, 3 the
        // sub-menu after the job. The job itself reads no key and adds no screen.
        ASSERT_GE(backend.history.size(), 4u);

        // One entry for the program in the main menu, its jobs only in the sub-menu.
        const screen::VideoBuffer& menu = backend.history[1];  // the bar on the entry
        int entry = row_with(menu, "Справочники");
        ASSERT_GE(entry, 0);
        EXPECT_TRUE(row_has(menu, entry, "_recedt"));
        // A negative row means the text is nowhere on the screen.
        EXPECT_LT(row_with(menu, "Страны мира"), 0);
        const screen::VideoBuffer& sub = backend.history[2];
        int title = row_with(sub, "═ Справочники ═");
        ASSERT_GE(title, 0);
        EXPECT_TRUE(row_has(sub, title + 1, "Страны мира"));
        EXPECT_TRUE(row_has(sub, title + 2, "Валюты"));
        EXPECT_TRUE(same_screen(backend.history[3], sub)) << "the sub-menu again after the job";

        const screen::VideoBuffer* main_again = before_the_question(backend.history);
        ASSERT_NE(main_again, nullptr);
        // Closing the sub-menu must bring back the main menu exactly, with the bar still on the
        // same entry.
        EXPECT_TRUE(same_screen(*main_again, menu));
    }
}

}  // namespace
}  // namespace gtd::test
