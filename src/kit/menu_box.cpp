#include "kit/menu_box.hpp"

#include <algorithm>
#include <vector>

#include "kit/key_loop.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/screen_routines.hpp"

namespace gtd::common {

namespace {

// The box must fit the screen with its frame: at most 23 items of at most 76 characters.
constexpr std::size_t kMostItems = screen::kRows - 2;
constexpr std::size_t kLongestItem = screen::kColumns - 4;

std::vector<ByteSpan> split_items(ByteSpan items) {
    std::vector<ByteSpan> out;
    auto at = items.begin();
    while (at != items.end() && *at != 0 && out.size() < kMostItems) {
        auto end = std::find(at, items.end(), std::uint8_t{0});
        ByteSpan item(at, end);
        out.push_back(item.first(std::min(item.size(), kLongestItem)));
        at = end == items.end() ? end : end + 1;
    }
    return out;
}

void draw_items(screen::VideoBuffer& video, Rect box, const std::vector<ByteSpan>& items,
                std::size_t current) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int row = box.top + 1 + static_cast<int>(i);
        const std::uint8_t colour = i == current ? kMenuBarColour : kMenuColour;
        video.fill(box.left + 1, row, box.right - 1, row, screen::Cell{' ', colour});
        copy_to_screen(video, box.left + 2, row, items[i]);
    }
}

}  // namespace

Rect menu_rectangle(std::size_t longest_item, std::size_t item_count) {
    const int width = static_cast<int>(longest_item) + 3;  // right - left
    const int height = static_cast<int>(item_count) + 1;   // bottom - top
    const int left = (screen::kColumns - 1 - width) / 2, top = (screen::kRows - 1 - height) / 2;
    return Rect{static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
                static_cast<std::uint8_t>(left + width), static_cast<std::uint8_t>(top + height)};
}

namespace {

struct Menu {
    Host& host;
    std::vector<ByteSpan> items;
    std::span<const MenuAction> actions;
    Rect box;
    std::size_t current = 0;

    Step run_current() {
        if (current < actions.size() && actions[current]) actions[current]();
        return Step::go_on;
    }
    // A click on an item makes it current; on the current one it runs it.
    key::Code click(const MouseState& m) {
        const int item = m.row - box.top - 1;
        if (item < 0 || item >= static_cast<int>(items.size()) || m.column <= box.left ||
            m.column >= box.right)
            return 0;
        if (static_cast<std::size_t>(item) == current) return key::Enter;
        current = static_cast<std::size_t>(item);
        return 0;
    }
};

constexpr KeyAction<Menu> kMenuKeys[] = {
    {key::Up,
     [](Menu& m) {
         if (m.current > 0) --m.current;
         return Step::go_on;
     }},
    {key::Down,
     [](Menu& m) {
         if (m.current + 1 < m.items.size()) ++m.current;
         return Step::go_on;
     }},
    {key::Enter, [](Menu& m) { return m.run_current(); }},
    {key::Esc, end_loop},
};

}  // namespace

void menu_box(Host& host, ByteSpan item_texts, std::span<const MenuAction> actions) {
    Menu menu{host, split_items(item_texts), actions, {}};
    if (menu.items.empty()) return;
    std::size_t longest = 0;
    for (auto item : menu.items) longest = std::max(longest, item.size());
    menu.box = menu_rectangle(longest, menu.items.size());

    host.open_window(menu.box);
    host.save_key_labels();
    host.clear_key_labels();
    host.frame_window(menu.box, kMenuColour);
    host.shadow_window();
    run_key_loop(kMenuKeys, menu, [&menu] {
        draw_items(menu.host.video(), menu.box, menu.items, menu.current);
        return read_key_or_click(menu.host, [&menu](const MouseState& m) { return menu.click(m); });
    });
    host.close_window();
    host.restore_key_labels();
}

}  // namespace gtd::common
