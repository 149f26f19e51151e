/*
 * Hands the host a pointer to the caller's label lines, or a null pointer to withdraw them, and
 * picks and draws the line for a held modifier. Drawing takes its line from key_bar_line, so the
 * choice is made in one place.
 */
#include "kit/key_bar_hook.hpp"

#include "kit/mouse_policy.hpp"
#include "kit/screen_routines.hpp"

namespace gtd::common {

void install_key_bar_hook(Host& host, const KeyBarLines& lines) {
    host.install_key_bar_hook(&lines);
}

void reinstall_key_bar_hook(Host& host, const KeyBarLines& lines) {
    host.install_key_bar_hook(&lines);
}

void remove_key_bar_hook(Host& host) {
    host.install_key_bar_hook(nullptr);
}

std::span<const std::uint8_t, 80> key_bar_line(const KeyBarLines& lines, screen::Modifier held) {
    switch (held) {
        case screen::Modifier::ctrl:
            return lines.ctrl;
        case screen::Modifier::alt:
            return lines.alt;
        // Leaves the switch for the plain line, where a value outside the listed cases also ends
        // up.
        case screen::Modifier::none:
            break;
    }
    return lines.plain;
}

void show_key_bar_line(screen::VideoBuffer& video, const KeyBarLines& lines,
                       screen::Modifier held) {
    copy_to_screen(video, 0, kKeyLineRow, key_bar_line(lines, held));
}

}  // namespace gtd::common
