// The host driven by a real key script through the headless backend, as `gtd --headless`
// runs it: keys, typed text, modifiers and dumps travel the whole way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/dos/file.hpp"
#include "shell/session.hpp"
#include "shell_fixture.hpp"

namespace gtd::test {
namespace {

struct Outcome {
    std::string field;
    std::uint16_t answer = 0xEEEE;
    key::Code ending = 0;
};
Outcome outcome;

constexpr auto kQuestion = "Сохранить документ на диске?"_cp;

// Edits a 12-character field in a framed window, then asks the question.
int form(Host& host) {
    host.open_window({10, 5, 40, 9});
    host.frame_window({10, 5, 40, 9}, 0x1F);
    std::array<std::uint8_t, 12> text;
    text.fill(' ');
    auto end = host.edit_field(FieldEdit{.column = 12, .row = 7, .text = text, .width = 12});
    outcome.ending = end.key;
    outcome.field = cp866::decode(text);
    outcome.answer = host.ask_yes_no(kQuestion);
    host.close_window();
    return 0;
}

// Holds a file open while it waits for a key, or while it polls for one, as a program reading
// or printing a file does: the end of the script comes while the file is open.
int reader(Host& host) {
    auto file = dos::File::open(host.dos().files, "dat\\held.dat", dos::OpenMode::read);
    if (!file.ok()) return 1;
    host.read_key();
    return 0;
}
int printer(Host& host) {
    auto file = dos::File::open(host.dos().files, "dat\\held.dat", dos::OpenMode::read);
    if (!file.ok()) return 1;
    while (host.read_key(false) != key::Esc) {
    }
    return 0;
}

// Prints a list: the script ends after its first job went into the group of the list's jobs.
int lister(Host& host) {
    host.spool_group_begin();
    if (host.spool_bytes("first job"_cp, 1) != kDone) return 1;
    host.read_key();
    (void)host.spool_group_end();
    return 0;
}

const shell::Program kPrograms[] = {
    {"form", form, {}}, {"reader", reader, {}}, {"printer", printer, {}}, {"lister", lister, {}}};

class HeadlessScriptTest : public ShellTest {
  protected:
    HeadlessScriptTest() : ShellTest(kPrograms) {
        for (const char* name : {"form", "reader", "printer", "lister"}) install(name);
    }

    int run(const std::string& script, std::string_view program = "form") {
        auto made = screen::make_headless_backend(script, dumps.string());
        EXPECT_TRUE(made.ok()) << made.error;
        if (!made.ok()) return -1;
        auto headless = std::move(made.value);
        shell::Session session(machine, *headless, settings, spooler, kPrograms,
                               shell::SessionOptions{root.path(), 4, clock});
        int status = session.run(program, 0);
        headless.reset();  // appends the final screen
        return status;
    }
    std::string dumped() const {
        std::ifstream in(dumps);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dumps = root.at("screens.txt");
};

TEST_F(HeadlessScriptTest, TypingInsertAndTheYesNoBoxFollowTheScript) {
    outcome = {};
    // Overwrite "абв", back to the start, insert "Я", end the field; then "д" answers yes.
    EXPECT_EQ(run("\"абв\" Home Ins \"Я\" Tab screen \"д\""), 0);
    EXPECT_EQ(outcome.field, "Яабв        ");
    EXPECT_EQ(outcome.ending, key::Tab);
    EXPECT_EQ(outcome.answer, answer::yes);
    std::string shown = dumped();
    // The dump taken while the question waited, then the final screen after the program.
    EXPECT_NE(shown.find("Сохранить документ на диске?"), std::string::npos);
    EXPECT_NE(shown.find("Яабв"), std::string::npos);
    EXPECT_NE(shown.find("╔"), std::string::npos);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 2 * 26);
}

TEST_F(HeadlessScriptTest, EscInTheQuestionAndTheScriptRunningOut) {
    outcome = {};
    EXPECT_EQ(run("\"12345\" Enter Esc"), 0);
    EXPECT_EQ(outcome.field, "12345       ");
    EXPECT_EQ(outcome.answer, answer::escape);
    outcome = {};
    EXPECT_EQ(run("\"1\""), shell::kScriptEndedStatus);  // still in the field
}

TEST_F(HeadlessScriptTest, TheScriptsEndClosesTheFilesOfTheProgramsItEnds) {
    root.write("dat\\held.dat", std::string_view("held"));
    // The reader waits for a key the script no longer has; the printer takes F2 and goes on
    // polling until its time after the script is up.
    for (const auto& [program, script] :
         {std::pair{"reader", "screen"}, {"printer", "F2"}, {"lister", "screen"}}) {
        EXPECT_EQ(run(script, program), shell::kScriptEndedStatus) << program;
        EXPECT_EQ(machine.files.open_handles(), 0u) << program;
    }
    // The list's job, never named, is gone with its temporary and prints nothing; the group
    // ended with the program, so the next job prints at once.
    EXPECT_FALSE(spooler.grouping());
    EXPECT_TRUE(spooler.queue().empty());
    EXPECT_EQ(root.names_in("host/spool"), std::vector<std::string>{});
    EXPECT_TRUE(sink.printed.empty());
    EXPECT_TRUE(spooler.submit("next job"_cp, 2));
    spooler.feed();
    EXPECT_EQ(text_of(sink.printed), "next job");
}

}  // namespace
}  // namespace gtd::test
