/*
 * Runs a small key loop in a framed window and returns the count it ends with. The count starts at
 * 0, a digit replaces it, and keys without a meaning here are ignored. Either way out hides the
 * cursor and closes the window.
 */
#include "programs/declar/copies_window.hpp"

#include "kit/mouse_policy.hpp"
#include "kit/screen_routines.hpp"

namespace gtd::output {

namespace {

constexpr auto kPrompt = "Количество экземпляров:  "_cp;
constexpr std::uint16_t kColourGroup = 4;
constexpr std::uint16_t kInputColourIndex = 0x11;
constexpr std::uint8_t kLeft = 26, kTop = 11;
// The prompt is 25 characters long, so the frame spans columns 26 to 54 and the text columns 28 to
// 52.
constexpr Rect kWindow{kLeft, kTop, kLeft + kPrompt.size() + 3, kTop + 2};
// The digit typed is echoed in the prompt's last place.
constexpr int kEchoColumn = kLeft + 1 + static_cast<int>(kPrompt.size());

}  // namespace

std::uint8_t ask_copies(Host& host) {
    host.open_window(kWindow);
    host.frame_window(kWindow, host.colour(kColourGroup, kInputColourIndex));
    common::copy_to_screen(host.video(), kLeft + 2, kTop + 1, kPrompt);
    std::uint8_t copies = 0;
    for (;;) {
        common::set_cursor(host.video(), kEchoColumn, kTop + 1);
        const key::Code k = common::read_key_or_click(host);
        if (k == key::Esc) {
            // Drops a digit typed earlier: 3 and then Esc gives 0.
            copies = 0;
            break;
        }
        if (k == key::Enter) break;
        const std::uint8_t c = key::character(k);
        if (c >= '1' && c <= '9') {
            copies = static_cast<std::uint8_t>(c - '0');
            const std::uint8_t echo[] = {c};
            common::copy_to_screen(host.video(), kEchoColumn, kTop + 1, echo);
        }
    }
    common::hide_cursor(host.video());
    host.close_window();
    return copies;
}

}  // namespace gtd::output
