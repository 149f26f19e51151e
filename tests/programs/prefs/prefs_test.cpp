#include "programs/prefs/prefs.hpp"

#include <gtest/gtest.h>

#include <array>

#include "support/fake_host.hpp"

namespace gtd::tools {
namespace {

using test::Bytes;
using test::FakeHost;
using Setting = std::array<std::uint8_t, 3>;

constexpr Setting kYes = {0x03, 0x01, 0x01}, kNo = {0x03, 0x01, 0x00};
constexpr std::uint8_t kTextColour = 0x1B, kCurrentColour = 0x70;
// With the window's frame corner at (4, 2), line n is on row 2 + n and its value at column 56.
constexpr Host::Position kWindow{4, 2};
constexpr int kValueColumn = 56;

struct Prefs : ::testing::Test {
    FakeHost host;
    Prefs() {
        host.colours[{4, 0x09}] = kTextColour;
        host.colours[{4, 0x29}] = kCurrentColour;
        host.text_window_position = kWindow;
        for (int n = 0; n < 8; ++n) host.settings[n] = n % 2 ? kYes : kNo;
    }
    int run(std::initializer_list<key::Code> keys) {
        host.queue_keys(keys);
        return prefs_main(host);
    }
    Bytes value_on_screen(int n) { return host.row_text(kWindow.row + n, kValueColumn, 3); }
};

using test::bytes;

TEST_F(Prefs, ShowsEachSettingAsItsLineAndValue) {
    host.settings[2] = {0x03, 0x01, 0x02};  // anything but 1 is no
    host.settings[5] = {0x00, 0x00, 0x01};  // only the third byte counts
    ASSERT_EQ(run({key::Esc}), 0);

    ASSERT_EQ(host.text_windows.size(), 1u);
    const Bytes& text = host.text_windows[0];
    ASSERT_EQ(text.size(), 8u * 56);
    const std::array<Bytes, 8> values = {bytes("нет"_cp), bytes("да "_cp), bytes("нет"_cp),
                                         bytes("да "_cp), bytes("нет"_cp), bytes("да "_cp),
                                         bytes("нет"_cp), bytes("да "_cp)};
    for (std::size_t n = 0; n < 8; ++n) {
        Bytes line(text.begin() + n * 56, text.begin() + n * 56 + 56);
        EXPECT_EQ(Bytes(line.begin() + 50, line.begin() + 53), values[n]) << "line " << n + 1;
        EXPECT_EQ(line[49], ' ');
        EXPECT_EQ(line[53], ' ');
        EXPECT_EQ(line[54], '\r');
        EXPECT_EQ(line[55], '\n');
    }
    auto starts = [&](std::size_t n, ByteSpan t) {
        return std::equal(t.begin(), t.end(), text.begin() + n * 56);
    };
    EXPECT_TRUE(starts(0, "Загрузка клавиатурного русификатора"_cp));
    EXPECT_TRUE(starts(7, "Допустить печать в графе 3 строки \"1/1\""_cp));
    ASSERT_EQ(host.titles.size(), 1u);
    EXPECT_EQ(host.titles[0], bytes(" ДОПОЛНИТЕЛЬНЫЕ НАСТРОЙКИ "_cp));
    EXPECT_EQ(host.key_labels[8], "Сохран"_cp);
    EXPECT_EQ(host.key_labels[9], "Выход "_cp);
}

TEST_F(Prefs, MarksTheCurrentValueOverFiveCells) {
    host.queue_keys({key::Down, key::Down, key::Up});
    EXPECT_THROW(prefs_main(host), test::ScriptEnded);
    // Line 2 is current: columns 55-59 of its row marked, line 3 back to the text colour.
    for (int c = kValueColumn - 2; c <= kValueColumn + 4; ++c) {
        const bool marked = c >= kValueColumn - 1 && c <= kValueColumn + 3;
        EXPECT_EQ(host.attribute(c, kWindow.row + 2), marked ? kCurrentColour : kTextColour)
            << "column " << c;
        EXPECT_EQ(host.attribute(c, kWindow.row + 3), kTextColour) << "column " << c;
        EXPECT_EQ(host.attribute(c, kWindow.row + 1), kTextColour) << "column " << c;
    }
}

TEST_F(Prefs, SwitchingShowsAtOnceButEscapeLeavesTheSettings) {
    const auto before = host.settings;
    host.queue_keys({key::Space, key::Down, key::Space, key::Space, key::Down, key::Space});
    EXPECT_THROW(prefs_main(host), test::ScriptEnded);
    EXPECT_EQ(value_on_screen(1), bytes("да "_cp));
    EXPECT_EQ(value_on_screen(2), bytes("да "_cp));  // switched twice
    EXPECT_EQ(value_on_screen(3), bytes("да "_cp));
    EXPECT_EQ(host.settings, before);

    for (key::Code leave : {key::Esc, key::F10}) {
        FakeHost other;
        other.settings = before;
        other.queue_keys({key::Space, key::Down, key::Space, leave});
        EXPECT_EQ(prefs_main(other), 0);
        EXPECT_EQ(other.settings, before) << "leaving with " << leave;
    }
}

TEST_F(Prefs, SaveWritesAllEightAndStaysOpen) {
    host.settings[0] = {0x03, 0x01, 0x02};  // shown as no, written back as 0
    host.settings[3] = {0x07, 0x09, 0x01};  // yes with odd leading bytes: written as 03h 01h
    // Switch line 2 (yes -> no), save, switch line 3 (no -> yes) and leave unsaved.
    ASSERT_EQ(run({key::Down, key::Space, key::F9, key::Down, key::Space, key::Esc}), 0);
    const std::array<Setting, 8> expected = {kNo, kNo, kNo, kYes, kNo, kYes, kNo, kYes};
    EXPECT_EQ(host.settings, expected);
    ASSERT_EQ(host.progress_texts.size(), 1u);
    EXPECT_EQ(host.progress_texts[0], bytes(" Сохраняем изменения... "_cp));
    EXPECT_EQ(host.closed_windows, 2);  // the message, then the window at the end
}

// A full or read-only disk: the operator is told, and the program stays open.
TEST_F(Prefs, AFailedSaveIsTold) {
    host.settings_fail = true;
    ASSERT_EQ(run({key::Space, key::F9, key::Esc}), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], bytes(" Ошибка записи на диск "_cp));
    EXPECT_EQ(host.settings[0], kNo);
}

TEST_F(Prefs, DownAndUpStopAtTheEnds) {
    // Up on line 1 stays there; ten Downs end on line 8.
    ASSERT_EQ(
        run({key::Up, key::Space, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down,
             key::Down, key::Down, key::Down, key::Down, key::Space, key::F9, key::Esc}),
        0);
    EXPECT_EQ(host.settings[0], kYes);
    EXPECT_EQ(host.settings[7], kNo);
    for (int n = 1; n < 7; ++n) EXPECT_EQ(host.settings[n], n % 2 ? kYes : kNo) << n;
}

TEST_F(Prefs, MouseRightIsEscapeKeyBarGivesItsKeyOtherClicksNothing) {
    // A left click in the window does nothing, F9 clicked on the key bar saves, a right click
    // ends.
    host.queue_key(key::Space);
    host.queue_click(kValueColumn, kWindow.row + 3);
    host.queue_click(8 * 8 + 2, 24);  // label 9
    host.queue_key(key::Space);
    host.queue_click(10, 10, mouse_button::right);
    ASSERT_EQ(prefs_main(host), 0);
    EXPECT_EQ(host.settings[0], kYes);
    EXPECT_EQ(host.settings[2], kNo);
}

TEST_F(Prefs, ToolKeysCallTheHost) {
    ASSERT_EQ(run({key::F1, key::F2, key::F3, key::F4, key::F5, key::F6, key::Esc}), 0);
    EXPECT_EQ(host.tools, (std::vector<std::string>{"typewriter", "calendar", "calculator",
                                                    "windows", "dos_shell"}));
    ASSERT_EQ(host.help_topics.size(), 1u);
    EXPECT_EQ(host.help_topics[0], "sysedi      "_cp);
}

TEST_F(Prefs, TooOldAHostEndsAtOnce) {
    host.version = 3;
    EXPECT_EQ(prefs_main(host), 1);
    EXPECT_TRUE(host.text_windows.empty());
}

}  // namespace
}  // namespace gtd::tools
