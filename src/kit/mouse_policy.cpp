/*
 * Turns the host's mouse state into a key or a window click, testing the right button first so
 * that it wins when both are down.
 */
#include "kit/mouse_policy.hpp"

namespace gtd::common {

Click read_click(Host& host) {
    const MouseState m = host.mouse();
    if (m.buttons & mouse_button::right) return {key::Esc, std::nullopt};
    if (!(m.buttons & mouse_button::left)) return {};
    if (m.row == kKeyLineRow) return {host.key_bar_click(), std::nullopt};
    return {0, m};
}

}  // namespace gtd::common
