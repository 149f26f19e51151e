#pragma once
// The key-bar hook: while Ctrl or Alt is held alone, row 24 shows that modifier's label line
// instead of the plain one. The host watches the keyboard; a program hands it the three
// 80-character lines, again after a child program ran (the child may have put its own), and
// takes them back before it ends. The lines must stay alive while installed.
#include "hostapi/host.hpp"

namespace gtd::common {

void install_key_bar_hook(Host& host, const KeyBarLines& lines);
void reinstall_key_bar_hook(Host& host, const KeyBarLines& lines);
void remove_key_bar_hook(Host& host);

// The line row 24 shows for what is held: Ctrl, Alt, or the plain line for anything else.
std::span<const std::uint8_t, 80> key_bar_line(const KeyBarLines& lines, screen::Modifier held);
// Row 24 redrawn from that line (characters only), as the hook does on every change.
void show_key_bar_line(screen::VideoBuffer& video, const KeyBarLines& lines, screen::Modifier held);

}  // namespace gtd::common
