/*
 * Tests the key bar on row 24 together with the reading of keys, since a read is also what brings
 * the bar up to date. The backend queues keys, clicks, held modifiers and waits; read_key takes
 * them one by one, and the tests then look at the row, the mouse state or the virtual clock.
 * Labels can be saved and restored like a stack, and an installed hook swaps the whole row to suit
 * the modifier held. The last tests fix what happens when no input is left: polling goes on for a
 * limited time, awaiting a key throws.
 */
#include <gtest/gtest.h>

#include <array>

#include "shell_fixture.hpp"

namespace gtd::test {
namespace {

using KeyBarTest = ShellTest;

// Each key has eight columns: its digit, six for the label and a blank. Key 10 needs two digits,
// so its number starts at column 71, where the blank of key 9 would be, and its label at 73.
constexpr auto kPlainLine =
    "1Помощь 2Выбор  3Календ 4Вычисл 5Печать 6Платеж 7Копия  8Провер 9Сводка10Выход  "_cp;
constexpr auto kCtrlLine =
    "1Графа? 2Манжет 3Связь  4Прыжок 5Модем  6Машина 7Удален 8MS-DOS 9Законы10Страны "_cp;
constexpr auto kAltLine =
    "1Счета  2Валюты 3ТН ВЭД 4Банки  5Склады 6Таможн 7Пошлин 8Телефо 9Процед10Бланки "_cp;
// One cp866 byte fills one column, so a label of the wrong length stops the build here instead of
// shifting the row.
static_assert(kPlainLine.size() == 80 && kCtrlLine.size() == 80 && kAltLine.size() == 80);

std::string row24(const screen::VideoBuffer& v) {
    return row_text(v, shell::kKeyBarRow);
}

TEST_F(KeyBarTest, LabelsStandAfterTheirKeyNumbers) {
    host().reset_key_bar();
    host().set_key_label(2, "Машина"_cp);
    host().set_key_label(10, "Выход "_cp);
    host().set_key_label(11, "Ничего"_cp);  // no such key
    host().set_key_label(0, "Ничего"_cp);
    EXPECT_EQ(row24(host().video()),
              "1Помощь 2Машина 3       4       5       6       7       8       9      10Выход  ");
    std::uint8_t label = host().colour(4, shell::element::key_labels);
    // Column 9 is the first of label 2 and column 73 the first of label 10; column 8 below holds
    // the digit 2.
    EXPECT_EQ(host().video().at(9, 24).attr, label);
    EXPECT_EQ(host().video().at(73, 24).attr, label);
    EXPECT_EQ(host().video().at(8, 24).attr, shell::kKeyBarDigitAttribute);
}

TEST_F(KeyBarTest, SavedLabelsComeBackAndSavesNest) {
    host().reset_key_bar();
    host().set_key_label(5, "Товары"_cp);
    std::string first = row24(host().video());
    // The first of two saves. The restores must give back the second row before the first, last
    // in, first out.
    host().save_key_labels();
    host().clear_key_labels();
    EXPECT_EQ(row24(host().video()).find("Помощь"), std::string::npos);
    host().set_key_label(1, "Другое"_cp);
    std::string second = row24(host().video());
    host().save_key_labels();
    host().clear_key_labels();
    host().restore_key_labels();
    EXPECT_EQ(row24(host().video()), second);
    host().restore_key_labels();
    EXPECT_EQ(row24(host().video()), first);
    host().restore_key_labels();  // nothing saved: the plain row
    EXPECT_TRUE(row_has(host().video(), 24, "1Помощь"));
    EXPECT_FALSE(row_has(host().video(), 24, "Товары"));
}

TEST_F(KeyBarTest, TheHookShowsTheLineOfTheModifierHeldAlone) {
    KeyBarLines lines{kPlainLine, kCtrlLine, kAltLine};
    host().video().put(0, 24, kPlainLine, 0x0F);
    // One cell gets a different colour, to show that the hook replaces characters and leaves
    // attributes alone.
    host().video().at(1, 24).attr = 0x30;
    host().install_key_bar_hook(&lines);
    // A held modifier applies to the events queued after it, so each of the three reads below
    // meets a different one and must redraw the row.
    backend.hold(screen::Modifier::ctrl).keys({key::F1});
    backend.hold(screen::Modifier::alt).keys({key::F2});
    backend.hold(screen::Modifier::none).keys({key::F3});

    EXPECT_EQ(host().read_key(), key::F1);
    EXPECT_EQ(host().held_modifier(), screen::Modifier::ctrl);
    EXPECT_EQ(row24(host().video()), cp866::decode_glyphs(kCtrlLine));
    EXPECT_EQ(row24(backend.presented), cp866::decode_glyphs(kCtrlLine));  // shown at once
    EXPECT_EQ(host().video().at(1, 24).attr, 0x30);  // the program's colours stay

    EXPECT_EQ(host().read_key(), key::F2);
    EXPECT_EQ(row24(host().video()), cp866::decode_glyphs(kAltLine));
    EXPECT_EQ(host().read_key(), key::F3);
    EXPECT_EQ(host().held_modifier(), screen::Modifier::none);
    EXPECT_EQ(row24(host().video()), cp866::decode_glyphs(kPlainLine));

    // Without the hook row 24 stays as the program drew it.
    host().install_key_bar_hook(nullptr);
    // Ctrl is held again, but with the hook removed the row must not change.
    backend.hold(screen::Modifier::ctrl).keys({key::F4});
    EXPECT_EQ(host().read_key(), key::F4);
    EXPECT_EQ(row24(host().video()), cp866::decode_glyphs(kPlainLine));
}

TEST_F(KeyBarTest, AClickOnRow24IsTheKeyOfTheLabelUnderIt) {
    struct Case {
        int column, row;
        std::uint8_t buttons;
        key::Code key;
    };
    // The borders matter most. Column 7, the blank after label 1, still belongs to F1. Column 71
    // would be F9 by dividing by eight, but the number 10 starts there, so it is F10.
    const Case cases[] = {
        {0, 24, screen::button::left, key::F1},   {7, 24, screen::button::left, key::F1},
        {8, 24, screen::button::left, key::F2},   {44, 24, screen::button::left, key::F6},
        {70, 24, screen::button::left, key::F9},  {71, 24, screen::button::left, key::F10},
        {79, 24, screen::button::left, key::F10}, {10, 23, screen::button::left, 0},
        {10, 24, screen::button::right, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        backend.click(c.column, c.row, c.buttons);
        // A click reaches the program as 0xFFFF, which is no key. The program then asks
        // key_bar_click, which gives 0 for another row or button.
        EXPECT_EQ(host().read_key(), 0xFFFF);
        EXPECT_EQ(host().mouse().buttons, c.buttons);
        EXPECT_EQ(host().key_bar_click(), c.key);
    }
    // While the hook shows the Ctrl line, its keys are the ones clicked.
    KeyBarLines lines{kPlainLine, kCtrlLine, kAltLine};
    host().install_key_bar_hook(&lines);
    // Column 20 lies in the third group of eight, 16 to 23, so the click means Ctrl with F3.
    backend.hold(screen::Modifier::ctrl).click(20, 24);
    host().read_key();
    EXPECT_EQ(host().key_bar_click(), key::ctrl_f(3));
}

TEST_F(KeyBarTest, PushedKeysComeFirstAndPollingGivesZeroWhenNothingIsThere) {
    backend.keys({key::Enter});
    // Pushed keys come out in the order they were pushed, ahead of the Enter that was queued
    // earlier.
    host().push_key(key::Down);
    host().push_key(key::Tab);
    EXPECT_EQ(host().read_key(), key::Down);
    EXPECT_EQ(host().read_key(false), key::Tab);
    EXPECT_EQ(host().read_key(false), key::Enter);
    backend.idle_polls = 1;
    EXPECT_EQ(host().read_key(false), 0);
}

TEST_F(KeyBarTest, WaitEventsMoveTheVirtualClockAndTheScriptEndUnwinds) {
    std::uint32_t ticks = machine.clock().ticks();
    screen::Event wait{screen::Event::Kind::wait};
    wait.seconds = 10;
    backend.events.push_back(wait);
    backend.keys({key::Esc});
    EXPECT_EQ(host().read_key(), key::Esc);
    // The clock runs at about 18.2 ticks a second, so ten seconds are 182 ticks; the tolerance of
    // 1 allows for rounding.
    EXPECT_NEAR(machine.clock().ticks() - ticks, 182, 1);
    // A polling program gets no key for a wait, but the time has passed when it looks again.
    backend.events.push_back(wait);
    backend.keys({key::Enter});
    EXPECT_EQ(host().read_key(false), 0);
    EXPECT_NEAR(machine.clock().ticks() - ticks, 364, 1);
    EXPECT_EQ(host().read_key(false), key::Enter);
    // After the script a poll finds no key and takes a clock tick; awaiting a key unwinds.
    EXPECT_EQ(host().read_key(false), 0);
    EXPECT_NEAR(machine.clock().ticks() - ticks, 365, 1);
    EXPECT_THROW(host().read_key(), shell::ScriptEnded);
}

TEST_F(KeyBarTest, PollingAfterTheScriptEndsOnceItsHourIsUp) {
    const std::uint32_t ticks = machine.clock().ticks();
    int polls = 0;
    // The loop has no exit of its own: only the exception can end it, so a host that never gave up
    // would hang here.
    EXPECT_THROW(
        for (;;) {
            EXPECT_EQ(host().read_key(false), 0);
            ++polls;
        },
        shell::ScriptEnded);
    // Each poll moves the clock on by a fixed step, so the number of polls is the whole time
    // allowed divided by that step.
    EXPECT_NEAR(polls, shell::kPollingAfterScript / shell::kPollAfterScript, 1);
    EXPECT_NEAR(machine.clock().ticks() - ticks, 18.2 * 3600, 18.2 * 3600 / 1000);  // an hour
}

}  // namespace
}  // namespace gtd::test
