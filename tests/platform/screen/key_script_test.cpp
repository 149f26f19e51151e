/*
 * Parses script texts and checks the steps they give or, for malformed ones, the line of the
 * error. steps_text flattens a script into one string, so the kind, order and number of steps are
 * compared at once.
 */
#include "platform/screen/key_script.hpp"

#include <gtest/gtest.h>

#include "platform/screen/event_text.hpp"

namespace gtd::screen {
namespace {

// The script's steps as text: events as event_text, dumps as "screen" and "attrs".
std::string steps_text(const KeyScript& script) {
    std::string text;
    for (const ScriptStep& s : script.steps) {
        if (!text.empty()) text += " | ";
        text += s.kind == ScriptStep::Kind::screen_dump      ? "screen"
                : s.kind == ScriptStep::Kind::attribute_dump ? "attrs"
                                                             : testing::event_text(s.event);
    }
    return text;
}

TEST(KeyScript, Steps) {
    // Key names and commands are matched in any case, and line breaks separate words like blanks
    // do. A quote or # ends the word before it without a blank, but inside quotes # is an ordinary
    // character. Quoted text gives one key per character, so an empty pair of quotes gives no
    // step.
    const std::pair<const char*, const char*> cases[] = {
        {"F1 Enter Esc Tab Backspace Space", "F1 | Enter | Esc | Tab | Backspace | Space"},
        {"Up Down Left Right Home End PgUp PgDn Ins Del",
         "Up | Down | Left | Right | Home | End | PgUp | PgDn | Ins | Del"},
        {"Shift-Tab Ctrl-F4 Alt-F10 Ctrl-PgUp Ctrl-Del Ctrl-E Alt-X",
         "Shift-Tab | Ctrl-F4 | Alt-F10 | Ctrl-PgUp | Ctrl-Del | Ctrl-E | Alt-X"},
        {"f12 ctrl-e ALT-x shift-F3", "F12 | Ctrl-E | Alt-X | Shift-F3"},
        {"\"aБ 1\"", "key 1E61 | key 0081 | Space | key 0231"},
        {R"("say \"hi\" \\")",
         "key 1F73 | key 1E61 | key 1579 | Space | key 2822 | key 2368 | key 1769 | key 2822 | "
         "Space | key 2B5C"},
        {"\"5€—\"", "key 0635 | key 353F | key 353F"},
        {"\"Дніпро Ґ\"",
         "key 0084 | key 00AD | key 1769 | key 00AF | key 00E0 | key 00AE | Space | key 0083"},
        {"\"# not a comment\"",
         "key 0423 | Space | key 316E | key 186F | key 1474 | Space | "
         "key 1E61 | Space | key 2E63 | key 186F | key 326D | key 326D | "
         "key 1265 | key 316E | key 1474"},
        {"\"\"", ""},
        {"click 0 0 rclick 79 24 shift-click 10 5", "click 0,0 | rclick 79,24 | shift-click 10,5"},
        {"hold Ctrl release hold alt release", "hold Ctrl | release | hold Alt | release"},
        {"wait 2 wait 0.25 wait 0", "wait 2 | wait 0.25 | wait 0"},
        {"screen attrs Screen", "screen | attrs | screen"},
        {"F1 # help first\n  # a whole comment line\nEnter#no blank needed\n", "F1 | Enter"},
        {"F2\"x\"F3", "F2 | key 2D78 | F3"},
        {"click\n3\n4", "click 3,4"},
        {"", ""},
    };
    for (auto [text, steps] : cases) {
        KeyScript script = parse_key_script(text);
        // The message is read only if the check fails, which is when there is an error to read it
        // from.
        EXPECT_FALSE(script.error) << text << ": " << script.error->message;
        EXPECT_EQ(steps_text(script), steps) << text;
    }
}

TEST(KeyScript, ErrorsNameTheLine) {
    // Empty lines count, and an unterminated string is reported where it opens, not where the text
    // ends. Column 80 and row 25 are one past the last, because positions start at 0. A wait must
    // be a finite number, not negative, with nothing after it: 1e400 is too large for a double and
    // "2s" has a letter left over. A bare "a" is no key name; typed text needs quotes.
    const std::pair<const char*, int> cases[] = {
        {"F1\nF13", 2},
        {"Enter\n\n  Foo # unknown", 3},
        {"\"unterminated\nF1", 1},
        {"F1 \"bad \\n escape\"", 1},
        {"click 80 0", 1},
        {"F1\nclick 0 25", 2},
        {"click 1", 1},
        {"rclick a b", 1},
        {"shift-click -1 0", 1},
        {"hold Shift", 1},
        {"hold", 1},
        {"hold \"Ctrl\"", 1},
        {"wait", 1},
        {"\n\nwait -1", 3},
        {"wait nan", 1},
        {"wait inf", 1},
        {"wait 1e400", 1},
        {"wait 2s", 1},
        {"a", 1},
        {"Ctrl-1", 1},
    };
    for (auto [text, line] : cases) {
        KeyScript script = parse_key_script(text);
        // This has to stop the test, since the lines below read through the error.
        ASSERT_TRUE(script.error) << text;
        EXPECT_EQ(script.error->line, line) << text;
        EXPECT_FALSE(script.error->message.empty());
    }
    EXPECT_NE(parse_key_script("F1 Fx").error->message.find("'Fx'"), std::string::npos);
}

}  // namespace
}  // namespace gtd::screen
