/*
 * Tests the shell's dialogs without a terminal. Where a dialog waits for input, the test first
 * queues keys or clicks in the backend and then calls host(), which works through them before it
 * returns. The results are read in three places: the returned answer, the picture last presented
 * while the box was open, and the host's video buffer, which must look as it did before once the
 * box is closed. An empty event queue afterwards shows that the dialog took all the input meant
 * for it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell_fixture.hpp"

namespace gtd::test {
namespace {

using DialogsTest = ShellTest;

constexpr auto kQuestion = "Сохранить документ на диске?"_cp;

TEST_F(DialogsTest, YesNoAnswersByKey) {
    struct Case {
        const char* what;
        std::vector<key::Code> keys;
        std::uint16_t answer;
    };
    // Code page 866 has one byte per character, so the first byte is the whole letter, Cyrillic or
    // Latin.
    auto ch = [](const char* utf8) { return key::typed(cp866::encode(utf8)[0]); };
    const Case cases[] = {
        {"Enter takes the first mark, Да", {key::Enter}, answer::yes},
        {"Right marks Нет", {key::Right, key::Enter}, answer::no},
        {"Tab marks Нет", {key::Tab, key::Enter}, answer::no},
        {"Left twice is back on Да", {key::Left, key::Left, key::Enter}, answer::yes},
        {"Esc", {key::Esc}, answer::escape},
        {"Y", {ch("Y")}, answer::yes},
        {"y", {ch("y")}, answer::yes},
        {"Д", {ch("Д")}, answer::yes},
        {"д", {ch("д")}, answer::yes},
        {"N", {ch("N")}, answer::no},
        {"n", {ch("n")}, answer::no},
        {"Н", {ch("Н")}, answer::no},
        {"н", {ch("н")}, answer::no},
        {"other keys are ignored", {ch("x"), key::F1, key::Space, ch("n")}, answer::no},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Input left over by a failed case would otherwise answer the next question.
        backend.events.clear();
        for (key::Code k : c.keys) backend.keys({k});
        EXPECT_EQ(host().ask_yes_no(kQuestion), c.answer);
    }
}

// Column of a word on a row (characters, not UTF-8 bytes), or -1.
int column_of(const screen::VideoBuffer& v, int row, std::string_view word) {
    // The encoded size is the width in columns: "Нет" is 3 here, though it takes 6 bytes in UTF-8.
    int width = static_cast<int>(cp866::encode(word).size());
    for (int c = 0; c + width <= screen::kColumns; ++c)
        if (row_text(v, row, c, c + width) == word) return c;
    return -1;
}

TEST_F(DialogsTest, YesNoAnswersByClick) {
    // Text under the place of the box makes the later comparison tell a restored screen from one
    // merely cleared.
    host().video().put(0, 11, cp866::encode("under the box"), 0x07);
    screen::VideoBuffer before = host().video();
    backend.keys({key::Esc});
    host().ask_yes_no(kQuestion);
    EXPECT_TRUE(same_screen(host().video(), before));  // the box is gone
    // A copy, because the questions below present new pictures.
    const screen::VideoBuffer shown = backend.presented;
    EXPECT_GE(row_with(shown, "Сохранить документ на диске?"), 0);
    // The blanks around the word pick the row of the marks, as the question itself has no such
    // piece.
    int row = row_with(shown, " Да ");
    ASSERT_GE(row, 0);
    int yes = column_of(shown, row, "Да"), no = column_of(shown, row, "Нет");
    ASSERT_GE(yes, 0);
    ASSERT_GE(no, 0);
    EXPECT_EQ(shown.at(yes, row).attr, host().colour(4, shell::element::bar));  // marked first

    // One column into the word, so a hit is not tied to its first letter.
    backend.click(no + 1, row);
    EXPECT_EQ(host().ask_yes_no(kQuestion), answer::no);
    backend.click(yes, row);
    EXPECT_EQ(host().ask_yes_no(kQuestion), answer::yes);
    // A left click outside and one just below the mark must do nothing; the right click then
    // answers as Esc does. If one of the first two had closed the box, events would still be
    // queued below.
    backend.click(0, 0).click(yes, row + 1).click(5, 5, screen::button::right);
    EXPECT_EQ(host().ask_yes_no(kQuestion), answer::escape);
    EXPECT_TRUE(backend.events.empty());
}

TEST_F(DialogsTest, MessageBoxShowsTheTextUntilAKeyAndGivesTheScreenBack) {
    host().video().put(0, 12, cp866::encode("under the box"), 0x07);
    screen::VideoBuffer before = host().video();
    backend.keys({key::Space});
    // The line break inside the text gives two rows in the box, with the frame directly above the
    // first.
    host().message(cp866::encode(" На диске нет ни одного документа \r\nвторая строка"));
    EXPECT_TRUE(backend.events.empty());  // it waited for the key
    int row = row_with(backend.presented, "На диске нет ни одного документа");
    ASSERT_GE(row, 0);
    EXPECT_TRUE(row_has(backend.presented, row + 1, "вторая строка"));
    EXPECT_TRUE(row_has(backend.presented, row - 1, "╔"));
    EXPECT_TRUE(same_screen(host().video(), before));

    // A click anywhere closes the message, even far from the box.
    backend.click(3, 3);
    host().message(cp866::encode("click closes\0not shown"));
    EXPECT_GE(row_with(backend.presented, "click closes"), 0);
    EXPECT_EQ(row_with(backend.presented, "not shown"), -1);
}

TEST_F(DialogsTest, InputBoxGivesTheTypedTextZeroTerminated) {
    // The filler 0xEE shows which bytes were written: five digits and the zero, with byte 6
    // untouched.
    std::vector<std::uint8_t> buffer(12, 0xEE);
    // Tab and F3 come in the middle of typing and must leave no trace in the result.
    backend.type("4010").keys({key::Tab, key::F3}).type("5").keys({key::Enter});
    EXPECT_EQ(host().input_box(buffer, 9), 1);
    // The length is given because the text ends in a zero that a plain literal would lose.
    EXPECT_EQ(text_of(std::span(buffer).first(6)), std::string("40105\0", 6));
    EXPECT_EQ(buffer[6], 0xEE);

    // Four bytes hold three characters and the zero, though 20 are allowed. "а" and "б" fill two
    // places, then "в", "г", "д" and "е" overwrite each other in the third, which leaves "абе".
    std::vector<std::uint8_t> small(4, 0xEE);
    backend.type("абвгде").keys({key::Enter});
    EXPECT_EQ(host().input_box(small, 20), 1);             // at most what the buffer takes
    EXPECT_EQ(text_of(small), std::string("абе") + '\0');  // the last place took the rest

    // Esc must leave the caller's buffer exactly as it was, with no zero put in.
    std::vector<std::uint8_t> kept(5, 0xEE);
    backend.type("12").keys({key::Esc});
    EXPECT_EQ(host().input_box(kept, 4), 0);
    EXPECT_EQ(kept, std::vector<std::uint8_t>(5, 0xEE));
    EXPECT_TRUE(same_screen(host().video(), screen::VideoBuffer()));
}

TEST_F(DialogsTest, TextWindowStaysOpenAndGivesItsPosition) {
    // The settings program finds the value of line i at (left + 52, top + i).
    std::vector<std::uint8_t> lines;
    for (int i = 1; i <= 8; ++i) {
        auto line = cp866::encode("Настройка " + std::to_string(i));
        // Padded after encoding, so 50 means characters. With the frame and a blank before the
        // text, the value starts at 2 + 50 = 52.
        line.resize(50, ' ');
        auto value = cp866::encode(i % 2 ? "да  " : "нет ");
        line.insert(line.end(), value.begin(), value.end());
        line.push_back('\r');
        line.push_back('\n');
        lines.insert(lines.end(), line.begin(), line.end());
    }
    Host::Position at = host().text_window_at(lines, 0x1F);
    // A reference to the live screen: the window is still open after the call, and the checks must
    // come before close_window().
    const screen::VideoBuffer& v = host().video();
    EXPECT_EQ(row_text(v, at.row + 1, at.column + 52, at.column + 55), "да ");
    EXPECT_EQ(row_text(v, at.row + 2, at.column + 52, at.column + 55), "нет");
    EXPECT_EQ(row_text(v, at.row + 8, at.column + 2, at.column + 13), "Настройка 8");
    EXPECT_EQ(v.at(at.column, at.row).ch, 0xC9);  // the frame corner
    EXPECT_EQ(v.at(at.column + 2, at.row + 1).attr, 0x1F);
    host().close_window();
    EXPECT_TRUE(same_screen(host().video(), screen::VideoBuffer()));
}

TEST_F(DialogsTest, ProgressBoxRenewsItsTextWhileItIsOpen) {
    host().open_progress(cp866::encode(" Записывается декларация номер 00001 "), 0x1F);
    // The row is kept so that the renewed text is proved to stand in the same place, not in a
    // second box.
    int row = row_with(host().video(), "номер 00001");
    ASSERT_GE(row, 0);
    host().renew_progress(cp866::encode(" Записывается декларация номер 00002 "));
    EXPECT_TRUE(row_has(host().video(), row, "номер 00002"));
    host().close_window();
    EXPECT_TRUE(same_screen(host().video(), screen::VideoBuffer()));
    host().renew_progress(cp866::encode("after close"));  // nothing to renew
    EXPECT_TRUE(same_screen(host().video(), screen::VideoBuffer()));
}

}  // namespace
}  // namespace gtd::test

namespace gtd::test {
namespace {

TEST_F(DialogsTest, TheViewerScrollsByLinesAndPagesAndEndsOnEsc) {
    std::string text;
    for (int i = 1; i <= 50; ++i) text += "строка " + std::to_string(i) + "\r\n";
    // The end mark is built separately because "\x1A" directly followed by "after" would take the
    // letters a and f as further hex digits.
    text += std::string(1, '\x1A') + "after the end mark";
    backend.keys({key::PgDn, key::Down, key::End, key::Up, key::Home, key::Esc});
    host().view_text(cp866::encode(text));
    const auto& h = backend.history;
    // One picture for each key waited for: h[0] is the opening screen and h[n] shows the result of
    // the first n keys.
    ASSERT_EQ(h.size(), 6u);
    // The blank after the number keeps "строка 1 " from matching "строка 10".
    EXPECT_TRUE(row_has(h[0], 1, "строка 1 "));
    EXPECT_TRUE(row_has(h[1], 1, "строка 23 "));  // a page is 22 lines
    EXPECT_TRUE(row_has(h[2], 1, "строка 24 "));
    EXPECT_TRUE(row_has(h[3], 22, "строка 50 "));
    EXPECT_TRUE(row_has(h[4], 22, "строка 49 "));
    EXPECT_TRUE(row_has(h[5], 1, "строка 1 "));
    EXPECT_TRUE(row_has(h[0], 24, "10Выход"));
    for (const auto& shown : h) EXPECT_EQ(row_with(shown, "after the end mark"), -1);
    EXPECT_TRUE(same_screen(host().video(), screen::VideoBuffer()));
}

TEST_F(DialogsTest, HelpShowsTheTopicTextOrSaysThereIsNone) {
    root.write("dat\\help\\edihelp.hlp", cp866::encode("Помощь по редактору\r\n"));
    // One Esc for each of the two help windows below.
    backend.keys({key::Esc, key::Esc});
    // The topic is exactly 12 bytes, filled up with blanks: a span of fixed size must not be made
    // from a vector of another length. The encoded temporary lives until the call has returned.
    host().help(std::span<const std::uint8_t, 12>(cp866::encode("edihelp     ")));
    EXPECT_GE(row_with(backend.presented, "Помощь по редактору"), 0);
    host().help(std::span<const std::uint8_t, 12>(cp866::encode("nosuch      ")));
    EXPECT_GE(row_with(backend.presented, "Справка по этой теме отсутствует"), 0);
    EXPECT_TRUE(backend.events.empty());
}

}  // namespace
}  // namespace gtd::test
