#pragma once
// A menu box in the middle of the screen: one row per item, a bar on the current one; Enter
// or a click on the bar runs the item's action, Esc or a right click closes the box.
#include <functional>
#include <span>

#include "hostapi/host.hpp"

namespace gtd::common {

using MenuAction = std::function<void()>;

inline constexpr std::uint8_t kMenuColour = 0x6F;
inline constexpr std::uint8_t kMenuBarColour = 0xF0;

// The box for the longest item and the item count, centred on the screen.
Rect menu_rectangle(std::size_t longest_item, std::size_t item_count);

// items: zero-terminated texts, ended by an empty one; actions: one per item (an item without
// one does nothing). Returns when the operator closes the box.
void menu_box(Host& host, ByteSpan items, std::span<const MenuAction> actions);

}  // namespace gtd::common
