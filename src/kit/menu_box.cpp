/*
 * Splits a zero-separated list into items, sizes a centred window for them and runs a bar over the
 * rows until the list loop ends. One Menu object is shared by the painter, the key table and the
 * click handler, and its view alone holds the bar position. Keys and clicks come in through the
 * same read callback, where a click on the current item turns into Enter and so takes the path of
 * the key. The window is opened and the labels saved before anything is drawn, and both are put
 * back after the loop.
 */
#include "kit/menu_box.hpp"

#include <algorithm>
#include <vector>

#include "kit/key_loop.hpp"
#include "kit/list_view.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/screen_routines.hpp"

namespace gtd::common {

namespace {

// The box must fit the screen with its frame: at most 23 items of at most 76 characters.
constexpr std::size_t kMostItems = screen::kRows - 2;
constexpr std::size_t kLongestItem = screen::kColumns - 4;

// The spans point into the caller's bytes, so those must stay in place while the menu is open. An
// empty item ends the list: "AB", 0, "C", 0, 0 gives AB and C.
std::vector<ByteSpan> split_items(ByteSpan items) {
    std::vector<ByteSpan> out;
    auto at = items.begin();
    while (at != items.end() && *at != 0 && out.size() < kMostItems) {
        auto end = std::find(at, items.end(), std::uint8_t{0});
        ByteSpan item(at, end);
        // Only the shown span is cut; the search goes on from the end of the full text, so a cut
        // tail does not turn into an item of its own.
        out.push_back(item.first(std::min(item.size(), kLongestItem)));
        // The last text may lack its zero; stepping past the end of the span is avoided for it.
        at = end == items.end() ? end : end + 1;
    }
    return out;
}

void draw_item(screen::VideoBuffer& video, Rect box, ByteSpan item, int shown, bool current) {
    const int row = box.top + 1 + shown;
    const std::uint8_t colour = current ? kMenuBarColour : kMenuColour;
    // The fill gives the whole inner row its colour and wipes the old text, because copy_to_screen
    // writes characters and leaves attributes alone.
    video.fill(box.left + 1, row, box.right - 1, row, screen::Cell{' ', colour});
    copy_to_screen(video, box.left + 2, row, item);
}

}  // namespace

Rect menu_rectangle(std::size_t longest_item, std::size_t item_count) {
    // For a longest item of 10 and 3 items: width 13, height 4, left (79 - 13) / 2 = 33, top (24 -
    // 4) / 2 = 10, so the box is 33,10 to 46,14. At 76 characters and 23 items left and top reach
    // 0; anything larger would go negative and wrap in the byte casts.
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
    // Initialised from items, so items must stay declared before it.
    ListView view{static_cast<int>(items.size()), static_cast<int>(items.size()),
                  Paging::cursor_only};

    // The action may draw over the box: every item is drawn again after it.
    Step run_current() {
        const auto current = static_cast<std::size_t>(view.cursor());
        // The list may be shorter than the items, and calling an empty std::function would throw.
        if (current < actions.size() && actions[current]) actions[current]();
        view.invalidate();
        return Step::go_on;
    }
    // A click on an item makes it current; on the current one it runs it.
    key::Code click(const MouseState& m) {
        // The reverse of the row sum in draw_item: with top 10, a click on row 12 is item 1.
        // Clicks on the frame or outside it give 0, no key.
        const int item = m.row - box.top - 1;
        if (item < 0 || item >= static_cast<int>(items.size()) || m.column <= box.left ||
            m.column >= box.right)
            return 0;
        if (item == view.cursor()) return key::Enter;
        view.set_cursor(item);
        return 0;
    }
};

constexpr KeyAction<Menu> kMenuKeys[] = {
    {key::Enter, [](Menu& m) { return m.run_current(); }},
    {key::Esc, end_loop},
};

}  // namespace

void menu_box(Host& host, ByteSpan item_texts, std::span<const MenuAction> actions) {
    std::vector<ByteSpan> items = split_items(item_texts);
    if (items.empty()) return;
    // The box is left empty here and filled in below, once the longest item is known.
    Menu menu{host, std::move(items), actions, {}};
    std::size_t longest = 0;
    for (auto item : menu.items) longest = std::max(longest, item.size());
    menu.box = menu_rectangle(longest, menu.items.size());

    host.open_window(menu.box);
    host.save_key_labels();
    host.clear_key_labels();
    host.frame_window(menu.box, kMenuColour);
    host.shadow_window();
    const ListPainter painter = painter_of_rows([&menu](int entry, int shown, bool current) {
        draw_item(menu.host.video(), menu.box, menu.items[static_cast<std::size_t>(entry)], shown,
                  current);
    });
    run_list(menu.view, kArrows, painter, kMenuKeys, menu, [&menu] {
        return read_key_or_click(menu.host, [&menu](const MouseState& m) { return menu.click(m); });
    });
    host.close_window();
    host.restore_key_labels();
}

}  // namespace gtd::common
