// The host driven by a real key script through the headless backend, as `gtd --headless`
// runs it: keys, typed text, modifiers and dumps travel the whole way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

const shell::Program kPrograms[] = {{"form", form, {}}};

class HeadlessScriptTest : public ShellTest {
  protected:
    HeadlessScriptTest() : ShellTest(kPrograms) { install("form"); }

    int run(const std::string& script) {
        std::string error;
        auto headless = screen::make_headless_backend(script, dumps.string(), &error);
        EXPECT_TRUE(headless) << error;
        if (!headless) return -1;
        shell::Session session(machine, *headless, settings, spooler, kPrograms,
                               shell::SessionOptions{root.path(), 4, clock});
        int status = session.run("form", 0);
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

}  // namespace
}  // namespace gtd::test
