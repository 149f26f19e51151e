#include "kit/menu_box.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"
#include "support/fake_host.hpp"

namespace gtd::common {
namespace {

// Three items, the longest 5 characters: the box spans columns 35-43 and rows 10-14, the items
// on rows 11-13 from column 37.
constexpr Rect kBox{35, 10, 43, 14};
const auto kItems = test::bytes(std::string_view("Print\0View\0Quit\0\0tail", 21));

struct Menu {
    test::FakeHost host;
    std::vector<std::string> ran;  // item, and the row the bar was on while it ran
    std::vector<MenuAction> actions;

    Menu() {
        for (std::string name : {"Print", "View", "Quit"})
            actions.push_back(
                [this, name] { ran.push_back(name + "@" + std::to_string(bar_row())); });
    }
    int bar_row() {
        for (int row = kBox.top + 1; row < kBox.bottom; ++row)
            if (host.attribute(kBox.left + 1, row) == kMenuBarColour) return row;
        return -1;
    }
    void run() { menu_box(host, kItems, actions); }
};

TEST(MenuBox, OpensCentredWithTheBarOnTheFirstItem) {
    Menu menu;
    std::array<std::uint8_t, 6> label{'H', 'e', 'l', 'p', ' ', ' '};
    menu.host.set_key_label(1, label);
    std::vector<std::uint8_t> inside;
    std::array<std::uint8_t, 6> labels_inside{};
    menu.actions[0] = [&] {
        inside = menu.host.row_text(11, 35, 9);
        labels_inside = menu.host.key_labels[0];
        EXPECT_EQ(menu.host.attribute(36, 11), kMenuBarColour);
        EXPECT_EQ(menu.host.attribute(42, 11), kMenuBarColour);
        EXPECT_EQ(menu.host.attribute(36, 12), kMenuColour);
        EXPECT_EQ(menu.host.row_text(12, 37, 4), test::bytes("View"));
    };
    menu.host.queue_keys({key::Enter, key::Esc});
    menu.run();

    EXPECT_EQ(menu_rectangle(5, 3), kBox);
    EXPECT_EQ(menu.host.opened_windows, std::vector<Rect>{kBox});
    EXPECT_EQ(menu.host.framed_windows, std::vector<Rect>{kBox});
    EXPECT_EQ(menu.host.frame_colours, std::vector<std::uint8_t>{kMenuColour});
    EXPECT_EQ(menu.host.shadows, 1);
    EXPECT_EQ(test::text(inside).substr(1, 7), " Print ");
    EXPECT_EQ(labels_inside[0], ' ');  // labels cleared while the box is open
    // Closed: the window and the key labels as they were.
    EXPECT_EQ(menu.host.closed_windows, 1);
    EXPECT_EQ(menu.host.window_depth(), 0);
    EXPECT_EQ(menu.host.key_labels[0], label);
    EXPECT_EQ(menu.host.row_text(11, 35, 9), test::bytes("         "));
}

TEST(MenuBox, KeysMoveTheBarWithinTheItemsAndEnterRunsTheCurrentOne) {
    Menu menu;
    menu.host.queue_keys({key::Up, key::Enter, key::Down, key::Down, key::Down, key::Down,
                          key::Enter, key::Up, key::Enter, key::Enter, key::Esc});
    menu.run();
    EXPECT_EQ(menu.ran, (std::vector<std::string>{"Print@11", "Quit@13", "View@12", "View@12"}));
    EXPECT_TRUE(menu.host.script_done());
}

TEST(MenuBox, LeftClickMovesTheBarOrRunsTheCurrentItemRightClickCloses) {
    Menu menu;
    menu.host.queue_click(40, 13);                       // on "Quit": the bar moves there
    menu.host.queue_click(42, 13);                       // on the bar: runs it
    menu.host.queue_click(35, 12);                       // on the frame: nothing
    menu.host.queue_click(50, 12);                       // outside the box: nothing
    menu.host.queue_click(38, 12, mouse_button::right);  // right click closes
    menu.host.queue_key(key::Enter);                     // not read any more
    menu.run();
    EXPECT_EQ(menu.ran, std::vector<std::string>{"Quit@13"});
    EXPECT_EQ(menu.host.closed_windows, 1);
    EXPECT_FALSE(menu.host.script_done());
}

TEST(MenuBox, ItemsWithoutActionsAndAnEmptyList) {
    test::FakeHost host;
    std::vector<MenuAction> none;
    host.queue_keys({key::Enter, key::Esc});
    menu_box(host, kItems, none);
    EXPECT_EQ(host.closed_windows, 1);

    const std::uint8_t empty[] = {0};
    menu_box(host, empty, none);  // nothing to show: no window at all
    EXPECT_EQ(host.opened_windows.size(), 1u);
}

}  // namespace
}  // namespace gtd::common
