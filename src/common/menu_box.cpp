/*
 * Shows a centred menu over the screen and runs the caller's actions until the user leaves it. The
 * item texts are split at their zero bytes, the longest one and their number give the box, and a
 * key loop redraws the items before each read. An action runs while the box is still open, and
 * control then returns to the loop.
 */
#include "common/menu_box.hpp"

#include <algorithm>
#include <vector>

#include "common/screen_routines.hpp"

namespace gtd::common {

namespace {

// The box must fit the screen with its frame: at most 23 items of at most 76 characters.
constexpr std::size_t kMostItems = screen::kRows - 2;
constexpr std::size_t kLongestItem = screen::kColumns - 4;

// An empty item or the end of the bytes ends the list. The spans point into the caller's bytes,
// which must stay valid while the menu is open.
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

// Ten characters and three items on an 80 by 25 screen give left 33, right 46, top 10 and bottom
// 14; the text takes columns 35 to 44, with a blank and the frame on either side.
Rect menu_rectangle(std::size_t longest_item, std::size_t item_count) {
    const int width = static_cast<int>(longest_item) + 3;  // right - left
    const int height = static_cast<int>(item_count) + 1;   // bottom - top
    const int left = (screen::kColumns - 1 - width) / 2, top = (screen::kRows - 1 - height) / 2;
    return Rect{static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
                static_cast<std::uint8_t>(left + width), static_cast<std::uint8_t>(top + height)};
}

void menu_box(Host& host, ByteSpan item_texts, std::span<const MenuAction> actions) {
    const auto items = split_items(item_texts);
    // Leaves before the window is opened and the labels are saved, so there is nothing to undo.
    if (items.empty()) return;
    std::size_t longest = 0;
    for (auto item : items) longest = std::max(longest, item.size());
    const Rect box = menu_rectangle(longest, items.size());

    host.open_window(box);
    host.save_key_labels();
    host.clear_key_labels();
    host.frame_window(box, kMenuColour);
    host.shadow_window();

    // An item with no action, or an empty one, does nothing.
    auto run = [&](std::size_t item) {
        if (item < actions.size() && actions[item]) actions[item]();
    };
    std::size_t current = 0;
    for (;;) {
        draw_items(host.video(), box, items, current);
        const std::uint16_t k = host.read_key();
        if (k == key::Up) {
            if (current > 0) --current;
        } else if (k == key::Down) {
            if (current + 1 < items.size()) ++current;
        } else if (k == key::Enter) {
            run(current);
        } else if (k == key::Esc) {
            break;
        } else if (k == kMouseClick) {
            const MouseState click = host.mouse();
            if (click.buttons & mouse_button::right) break;
            // Signed on purpose: a click above the first item gives a negative number, which the
            // range test rejects before the cast to size_t.
            const int item = click.row - box.top - 1;
            const bool on_item = (click.buttons & mouse_button::left) && item >= 0 &&
                                 item < static_cast<int>(items.size()) && click.column > box.left &&
                                 click.column < box.right;
            if (!on_item) continue;
            // The first click on another item only moves the bar; a click on the current one runs
            // it.
            if (static_cast<std::size_t>(item) == current)
                run(current);
            else
                current = static_cast<std::size_t>(item);
        }
    }
    host.close_window();
    host.restore_key_labels();
}

}  // namespace gtd::common
