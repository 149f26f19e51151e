/*
 * Checks 16-bit key codes and the names that stand for them. typed() turns a character into a
 * code, from_name() and name_of() translate between names and codes, and with_held() finds the
 * code of a key pressed together with Ctrl, Alt or Shift. The tests compare these functions with
 * fixed codes and with one another, so a change to a code or a name has to keep both directions in
 * step.
 */
#include "platform/text/keys.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gtd::key {
namespace {

// The high byte is the scan code and the low byte the character: 'a' is 0x1E61 and 'A' is 0x1E41,
// the same key. Bytes 0x8F and 0xFF have no key on the US layout and get scan code 0.
TEST(Keys, TypedGivesUsScanCodes) {
    const std::pair<std::uint8_t, Code> cases[] = {
        {'a', 0x1E61},     {'A', 0x1E41},  {'z', 0x2C7A},  {'1', 0x0231}, {'!', 0x0221},
        {'0', 0x0B30},     {' ', Space},   {'\r', Enter},  {0x1B, Esc},   {'\t', Tab},
        {0x08, Backspace}, {'/', 0x352F},  {'?', 0x353F},  {'-', 0x0C2D}, {'\\', 0x2B5C},
        {0x01, 0x1E01},    {0x8F, 0x008F}, {0xFF, 0x00FF},
    };
    for (auto [ch, code] : cases) EXPECT_EQ(typed(ch), code) << "byte " << int(ch);
}

TEST(Keys, NamesGiveTheirCodesCaseBlind) {
    const std::pair<const char*, Code> cases[] = {
        {"F1", F1},
        {"f12", F12},
        {"Shift-F1", ShiftF1},
        {"shift-f12", shift_f(12)},
        {"Ctrl-F4", ctrl_f(4)},
        {"Ctrl-F11", 0x8900},
        {"Alt-F10", alt_f(10)},
        {"ALT-F12", 0x8C00},
        {"Enter", Enter},
        {"esc", Esc},
        {"Tab", Tab},
        {"Shift-Tab", ShiftTab},
        {"Backspace", Backspace},
        {"Space", Space},
        {"Up", Up},
        {"PgDn", PgDn},
        {"Ctrl-PgUp", CtrlPgUp},
        {"Ctrl-PgDn", CtrlPgDn},
        {"Ctrl-Home", CtrlHome},
        {"Ctrl-End", CtrlEnd},
        {"Ctrl-Ins", CtrlIns},
        {"Ctrl-Del", CtrlDel},
        {"Ctrl-Left", CtrlLeft},
        {"Alt-Up", AltUp},
        {"Ctrl-E", CtrlE},
        {"ctrl-a", 0x1E01},
        {"Ctrl-Z", 0x2C1A},
        {"Alt-X", 0x2D00},
        {"alt-a", 0x1E00},
        {"Ctrl-Enter", CtrlEnter},
        {"Alt-1", 0x7800},
        {"Alt-0", 0x8100},
        {"Ctrl-]", 0x1B1D},
    };
    for (auto [name, code] : cases) EXPECT_EQ(from_name(name), code) << name;
}

TEST(Keys, UnknownNamesAndMissingCombinations) {
    // The whole name has to match, so "Ctrl-Tabx" fails despite its valid beginning, and a plain
    // letter is not a name.
    for (const char* name : {"", "F13", "F0", "Ctrl-", "Alt-", "a", "A", "Shift-A", "Ctrl-1",
                             "Shift-Up", "Ctrl-Esc", "Meta-X", "Ctrl-Alt-Del", "Ctrl-Tabx"})
        EXPECT_EQ(from_name(name), std::nullopt) << name;
}

TEST(Keys, EveryNameRoundTrips) {
    // Every code that has a name gives back a name that gives the code again.
    int named = 0;
    for (int code = 0; code <= 0xFFFF; ++code) {
        std::string_view name = name_of(Code(code));
        if (name.empty()) continue;
        ++named;
        // Two codes sharing one name would fail here, since the name can lead back to only one of
        // them.
        EXPECT_EQ(from_name(name), Code(code)) << name;
    }
    // Keeps the loop from passing with nothing checked if name_of() returned empty names.
    EXPECT_GT(named, 150);
    EXPECT_EQ(name_of(CtrlF1), "Ctrl-F1");
    EXPECT_EQ(name_of(ShiftTab), "Shift-Tab");
    EXPECT_EQ(name_of(typed('a')), "");
    EXPECT_EQ(name_of(typed(' ')), "Space");
}

TEST(Keys, WithHeldFindsTheCombinationOfAKey) {
    EXPECT_EQ(with_held(F1, Held::ctrl), CtrlF1);
    EXPECT_EQ(with_held(F11, Held::alt), alt_f(11));
    EXPECT_EQ(with_held(Tab, Held::shift), ShiftTab);
    EXPECT_EQ(with_held(typed('x'), Held::ctrl), ctrl_letter('x'));
    // Upper and lower case share a scan code, so 'X' with Alt gives the same combination as 'x'.
    EXPECT_EQ(with_held(typed('X'), Held::alt), alt_letter('x'));
    EXPECT_EQ(with_held(Up, Held::shift), std::nullopt);
    EXPECT_EQ(with_held(typed(0x8F), Held::ctrl), std::nullopt);
    // With nothing held the key comes back unchanged, even one that has no combinations.
    EXPECT_EQ(with_held(typed(0x8F), Held::none), typed(0x8F));
}

}  // namespace
}  // namespace gtd::key
