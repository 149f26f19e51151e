/*
 * Drives the host's field editor with queued key codes and checks three results: the bytes left in
 * the caller's buffer, the key or click that ended the edit, and the cells shown. The test backend
 * holds the queue, so input must be queued before the edit call, which takes events until one ends
 * the edit. The editor writes straight into the buffer it is given, so there is no separate result
 * to fetch. The later tests cover what outlasts a call or is visible during it: the resume
 * position, the mouse position, the cursor and the colours.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell_fixture.hpp"

namespace gtd::test {
namespace {

using Keys = std::vector<key::Code>;

// Encoding to cp866 first gives one byte, and so one key code, for each character: "Да" becomes
// two codes, although it is four bytes in UTF-8.
Keys typed(std::string_view text) {
    Keys k;
    for (std::uint8_t b : cp866::encode(text)) k.push_back(key::typed(b));
    return k;
}
// The left operand is taken by value and extended, so a row of the table can chain typed text and
// special keys without changing its operands.
Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row of the table. The initial text must hold exactly width * lines characters, since the
// lines of an area lie one after another in the buffer: "abcdef" with width 3 and 2 lines is "abc"
// over "def".
struct EditCase {
    const char* what;
    const char* initial;
    std::uint8_t width, lines;
    bool digits_only;
    Keys keys;
    const char* expected;
    // The key the edit must report. It is also the last code in keys, so an edit that ends early
    // or runs on is noticed.
    key::Code end;
};

class FieldEditorTest : public ShellTest {
  protected:
    // Fixes the place at column 10, row 5, which the colour tests rely on when they look at cells.
    // The vector is passed on as the field's own storage, so callers see the edit in their text.
    FieldEditEnd edit(std::vector<std::uint8_t>& text, std::uint8_t width, std::uint8_t lines,
                      bool digits_only = false, bool resume = false) {
        return host().edit_field(FieldEdit{.column = 10,
                                           .row = 5,
                                           .text = text,
                                           .width = width,
                                           .lines = lines,
                                           .digits_only = digits_only,
                                           .resume = resume});
    }
};

TEST_F(FieldEditorTest, KeysEditTheTextInPlaceAndTheEndingKeyIsReturned) {
    // In "typing stays on the last place" a, b and c fill the three columns and d replaces c,
    // giving "abd". In "up and down move inside an area" Down and Right reach e, Z replaces it and
    // moves on to f, Up reaches c in the same column, Left reaches b, Y replaces it, and the last
    // Up ends the edit because there is no line above: "aYcdZf". In "digits only" the letters are
    // dropped, while point, minus and blank are taken.
    const EditCase cases[] = {
        {"overwrite", "abcde", 5, 1, false, typed("XY") + Keys{key::Enter}, "XYcde", key::Enter},
        {"insert drops the last character", "abcde", 5, 1, false,
         Keys{key::Ins} + typed("X") + Keys{key::Tab}, "Xabcd", key::Tab},
        {"Ins toggles back to overwrite", "abcde", 5, 1, false,
         Keys{key::Ins, key::Ins} + typed("X") + Keys{key::Esc}, "Xbcde", key::Esc},
        {"typing stays on the last place", "   ", 3, 1, false, typed("abcd") + Keys{key::Esc},
         "abd", key::Esc},
        {"digits only", "     ", 5, 1, true, typed("1a2.-xЖ ") + Keys{key::Enter}, "12.- ",
         key::Enter},
        {"cyrillic text", "    ", 4, 1, false, typed("Да") + Keys{key::Enter}, "Да  ", key::Enter},
        {"backspace closes up", "abcde", 5, 1, false,
         Keys{key::Right, key::Right, key::Backspace, key::Enter}, "acde ", key::Enter},
        {"backspace at the start does nothing", "abc", 3, 1, false,
         Keys{key::Backspace, key::Enter}, "abc", key::Enter},
        {"del closes up", "abcde", 5, 1, false, Keys{key::Del, key::Enter}, "bcde ", key::Enter},
        {"end goes after the text", "ab   ", 5, 1, false,
         Keys{key::End} + typed("X") + Keys{key::Enter}, "abX  ", key::Enter},
        {"home", "abc", 3, 1, false, Keys{key::Right, key::Home} + typed("X") + Keys{key::Enter},
         "Xbc", key::Enter},
        {"left stops at the start", "abc", 3, 1, false,
         Keys{key::Left} + typed("X") + Keys{key::Enter}, "Xbc", key::Enter},
        {"up ends a single line", "abc", 3, 1, false, Keys{key::Up}, "abc", key::Up},
        {"down ends a single line", "abc", 3, 1, false, Keys{key::Down}, "abc", key::Down},
        {"function key ends", "abc", 3, 1, false, typed("Z") + Keys{key::F2}, "Zbc", key::F2},
        {"shift-tab ends", "abc", 3, 1, false, Keys{key::ShiftTab}, "abc", key::ShiftTab},
        {"pgdn ends", "abc", 3, 1, false, Keys{key::PgDn}, "abc", key::PgDn},
        {"ctrl key ends", "abc", 3, 1, false, Keys{key::CtrlE}, "abc", key::CtrlE},
        {"enter goes to the next line of an area", "abcdef", 3, 2, false,
         Keys{key::Enter} + typed("Z") + Keys{key::Enter}, "abcZef", key::Enter},
        {"up and down move inside an area", "abcdef", 3, 2, false,
         Keys{key::Down, key::Right} + typed("Z") + Keys{key::Up, key::Left} + typed("Y") +
             Keys{key::Up},
         "aYcdZf", key::Up},
        {"down on the last line ends", "abcdef", 3, 2, false, Keys{key::Down, key::Down}, "abcdef",
         key::Down},
        {"typing runs on into the next line", "    ", 2, 2, false, typed("abc") + Keys{key::Esc},
         "abc ", key::Esc},
        {"backspace keeps to its line", "abcdef", 3, 2, false,
         Keys{key::Down, key::Backspace} + typed("X") + Keys{key::Esc}, "abcXef", key::Esc},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto text = cp866::encode(c.initial);
        // A row that ended too early leaves keys behind, which would otherwise be typed into the
        // next row's field.
        backend.events.clear();
        for (key::Code k : c.keys) backend.keys({k});
        FieldEditEnd end;
        // The backend runs out of keys if the editor misses its ending key. Catching that here
        // fails this row alone and skips the checks, as end was never assigned.
        try {
            end = edit(text, c.width, c.lines, c.digits_only);
        } catch (const shell::ScriptEnded&) {
            ADD_FAILURE() << "the edit did not end before the keys ran out";
            continue;
        }
        EXPECT_EQ(text_of(text), c.expected);
        EXPECT_EQ(end.key, c.end);
        EXPECT_FALSE(end.mouse);
    }
}

TEST_F(FieldEditorTest, EditingStaysInsideTheBufferAndTheScreen) {
    // Canaries after the field: a short buffer limits the lines, the screen edge the width.
    std::vector<std::uint8_t> text = cp866::encode("abcd|canary");
    // The field has four columns, so v, the fifth character, replaces w on the last place. Down
    // then ends the edit instead of moving, although three lines are asked for.
    backend.type("xyzwv").keys({key::Down});
    // The span covers four of the eleven bytes, so a write past the field would damage the
    // "|canary" part that is compared below.
    FieldEditEnd end = host().edit_field(FieldEdit{76, 5, std::span(text).first(4), 4, 3});
    EXPECT_EQ(end.key, key::Down);  // the buffer holds one line only
    EXPECT_EQ(text_of(text), "xyzv|canary");

    std::vector<std::uint8_t> wide = cp866::encode("12345678");
    // A to D fill the four visible columns, then E to H each replace the character in column 79.
    // The last one, H, stays, and 5678 is never reached.
    backend.type("ABCDEFGH").keys({key::Esc});
    host().edit_field(FieldEdit{76, 6, wide, 8, 1});
    EXPECT_EQ(text_of(wide), "ABCH5678");  // only columns 76-79 are on the screen
}

TEST_F(FieldEditorTest, AClickEndsTheEditAsAMouseEvent) {
    auto text = cp866::encode("abc");
    // The character typed before the click must be kept: a click ends the edit but does not undo
    // it.
    backend.type("X").click(40, 12);
    FieldEditEnd end = edit(text, 3, 1);
    EXPECT_TRUE(end.mouse);
    EXPECT_EQ(text_of(text), "Xbc");
    EXPECT_EQ(host().mouse().column, 40);
    EXPECT_EQ(host().mouse().row, 12);
}

TEST_F(FieldEditorTest, ResumeGoesOnWhereThePreviousEditOfTheFieldEnded) {
    auto text = cp866::encode("abcdef");
    // Two moves to the right leave the cursor on c when F1 ends the edit. The resumed edit starts
    // there, so X replaces c.
    backend.keys({key::Right, key::Right, key::F1});
    edit(text, 6, 1);
    backend.type("X").keys({key::Enter});
    edit(text, 6, 1, false, true);
    EXPECT_EQ(text_of(text), "abXdef");

    // Without resume the cursor starts at the beginning again.
    backend.type("Y").keys({key::Enter});
    edit(text, 6, 1);
    EXPECT_EQ(text_of(text), "YbXdef");
}

TEST_F(FieldEditorTest, TheFieldIsShownInTheEditingColourWithTheCursorUntilTheEditEnds) {
    auto text = cp866::encode("abc");
    // Gives the three cells an attribute of their own beforehand, so the checks after the edit can
    // tell that it was put back and not replaced by some default.
    host().video().fill(10, 5, 12, 5, screen::Cell{' ', 0x1E});
    std::uint8_t editing = host().colour(4, shell::element::field_editing);
    backend.type("Q").keys({key::Enter});
    edit(text, 3, 1);
    // What the operator saw while typing.
    EXPECT_TRUE(backend.presented.cursor.visible);
    // The field starts at column 10 and one character was typed, so the cursor stands at 11.
    EXPECT_EQ(backend.presented.cursor.column, 11);
    EXPECT_EQ(backend.presented.cursor.row, 5);
    EXPECT_EQ(backend.presented.at(10, 5).attr, editing);
    EXPECT_EQ(backend.presented.at(10, 5).ch, 'Q');
    // Afterwards: the text in the field's own colour, no cursor.
    EXPECT_FALSE(host().video().cursor.visible);
    EXPECT_EQ(host().video().at(10, 5), (screen::Cell{'Q', 0x1E}));
    EXPECT_EQ(host().video().at(12, 5), (screen::Cell{'c', 0x1E}));
}

// A lit part: only its cells take the editing colour, the rest of the field keeps its own, also
// where the operator types into it.
TEST_F(FieldEditorTest, OnlyTheLitPartTakesTheEditingColour) {
    auto text = cp866::encode("abcdef");  // 3 columns, 2 lines
    host().video().fill(10, 5, 12, 6, screen::Cell{' ', 0x38});
    const std::uint8_t editing = host().colour(4, shell::element::field_editing);
    // The lit part is columns 10 and 11 of row 5. Two moves to the right put the cursor on column
    // 12, just outside it, so Q replaces c in a cell that must keep 0x38.
    backend.keys({key::Right, key::Right}).type("Q").keys({key::Enter});
    host().edit_field(FieldEdit{.column = 10,
                                .row = 5,
                                .text = text,
                                .width = 3,
                                .lines = 2,
                                .lit_width = 2,
                                .lit_lines = 1});
    EXPECT_EQ(backend.presented.at(10, 5).attr, editing);
    EXPECT_EQ(backend.presented.at(11, 5).attr, editing);
    EXPECT_EQ(backend.presented.at(12, 5), (screen::Cell{'Q', 0x38}));
    EXPECT_EQ(backend.presented.at(10, 6), (screen::Cell{'d', 0x38}));
    EXPECT_EQ(text_of(text), "abQdef");
}

}  // namespace
}  // namespace gtd::test
