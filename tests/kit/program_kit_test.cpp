/*
 * Checks the small parts from which a program's keyboard handling is built: clicks turned into
 * keys, tables that tie keys to actions, the standard tool keys and the labels on the key line. A
 * click first arrives from the key reader as kMouseClick, and only then is the mouse state read
 * and turned into a key or a place in the window. Keys, real or made from clicks, can then be
 * looked up in a table whose actions decide whether the loop goes on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/tool_keys.hpp"
#include "support/fake_host.hpp"

namespace gtd::common {
namespace {

// A click gives either a key or a place in the window, never both; key 0 without a place means
// that there is nothing to act on. The right button is looked at first, so it gives Esc even on
// the key line.
TEST(MousePolicy, RightButtonKeyLineAndWindow) {
    struct Case {
        const char* name;
        int column, row;
        std::uint16_t buttons;
        key::Code key;
        bool in_window;
    } cases[] = {
        {"right button anywhere is Esc", 10, 5, mouse_button::right, key::Esc, false},
        {"right button on the key line too", 10, 24, mouse_button::right, key::Esc, false},
        {"both buttons: the right one wins", 10, 5, mouse_button::left | mouse_button::right,
         key::Esc, false},
        {"left on the key line: the label's key", 17, 24, mouse_button::left, key::F3, false},
        {"left in the window", 10, 5, mouse_button::left, 0, true},
        {"no button means nothing", 10, 5, 0, 0, false},
    };
    for (const auto& c : cases) {
        test::FakeHost host;
        host.queue_click(c.column, c.row, c.buttons);
        // The queued click has to be taken from the key reader first; read_click then works out
        // what it meant.
        ASSERT_EQ(host.read_key(), kMouseClick);
        const Click click = read_click(host);
        EXPECT_EQ(click.key, c.key) << c.name;
        EXPECT_EQ(click.in_window.has_value(), c.in_window) << c.name;
        if (click.in_window) {
            EXPECT_EQ(click.in_window->column, c.column);
            EXPECT_EQ(click.in_window->row, c.row);
        }
    }
}

TEST(MousePolicy, WindowClicksGoToTheProgram) {
    test::FakeHost host;
    host.queue_click(30, 7);
    host.queue_key(key::Enter);
    std::vector<int> rows;
    auto window = [&rows](const MouseState& m) {
        rows.push_back(m.row);
        // The handler's answer is returned to the caller as if that key had been pressed.
        return key::PgDn;
    };
    EXPECT_EQ(read_key_or_click(host, window), key::PgDn);
    EXPECT_EQ(read_key_or_click(host, window), key::Enter);
    // Only the click went through the handler; Enter was returned without asking it.
    EXPECT_EQ(rows, std::vector<int>{7});
    EXPECT_EQ(key_of_edit(host, FieldEditEnd{key::Tab, false}, window), key::Tab);
}

struct Counter {
    Host& host;
    int count = 0;
    std::vector<key::Code> unlisted;
    void add(int n) { count += n; }
};

// call binds a member function and its argument into a plain action, after which the loop goes on;
// end_loop is what stops it.
constexpr KeyAction<Counter> kCounterKeys[] = {
    {key::Up, call<&Counter::add, 1>},
    {key::Down, call<&Counter::add, -1>},
    {key::Esc, end_loop},
};

TEST(KeyLoop, ActionsRunUntilOneEndsTheLoop) {
    test::FakeHost host;
    // Two Ups and a Down leave the count at 1 + 1 - 1 = 1, Tab goes to the handler for unlisted
    // keys, and Esc ends the loop, so the last Up stays in the queue.
    host.queue_keys({key::Up, key::Up, key::Tab, key::Down, key::Esc, key::Up});
    Counter c{host, 0, {}};
    run_key_loop(
        kCounterKeys, c, [&host] { return host.read_key(); },
        [](Counter& c, key::Code k) {
            c.unlisted.push_back(k);
            return Step::go_on;
        });
    EXPECT_EQ(c.count, 1);
    EXPECT_EQ(c.unlisted, std::vector<key::Code>{key::Tab});
    EXPECT_EQ(host.read_key(), key::Up) << "nothing read after the ending key";
    EXPECT_EQ(act_on_key(kCounterKeys, c, key::F5), Step::go_on) << "an unlisted key goes on";
}

TEST(ToolKeys, EachToolIsTheHostsOwn) {
    test::FakeHost host;
    for (const ToolKey& t : kStandardTools) EXPECT_TRUE(run_tool_key(host, kStandardTools, t.key));
    // A key outside the table returns false and runs nothing, as the list of tools below confirms.
    EXPECT_FALSE(run_tool_key(host, kStandardTools, key::F9));
    run_tool(host, Tool::dos_shell);
    run_tool(host, Tool::windows);
    EXPECT_EQ(host.tools, (std::vector<std::string>{"typewriter", "calendar", "calculator",
                                                    "dos_shell", "windows"}));
}

TEST(KeyLabels, RowSetsAllTenTableOnlyItsOwn) {
    test::FakeHost host;
    KeyLabelRow row;
    // Gives each label its own character, so a label stored in the wrong place would be noticed.
    for (std::size_t n = 0; n < row.size(); ++n) row[n].fill(static_cast<std::uint8_t>('0' + n));
    set_key_labels(host, row);
    for (std::size_t n = 0; n < row.size(); ++n) EXPECT_EQ(host.key_labels[n], row[n]);
    // Tables count the keys from 1 and the host's array from 0, so key 3 is key_labels[2].
    const KeyLabel some[] = {{3, {'a', 'b', 'c', 'd', 'e', 'f'}}};
    set_key_labels(host, some);
    EXPECT_EQ(host.key_labels[2], some[0].text);
    EXPECT_EQ(host.key_labels[3], row[3]) << "labels the table does not name stay";
}

}  // namespace
}  // namespace gtd::common
