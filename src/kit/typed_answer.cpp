/*
 * Opens a framed window, edits one field in it until Enter or Esc, and closes the window and
 * restores the key labels on either way out.
 */
#include "kit/typed_answer.hpp"

#include <algorithm>

#include "kit/mouse_policy.hpp"
#include "kit/screen_routines.hpp"

namespace gtd::common {

bool edit_typed_answer(Host& host, Rect window, std::uint8_t colour, ByteSpan prompt,
                       std::span<std::uint8_t> typed) {
    host.open_window(window);
    host.save_key_labels();
    host.frame_window(window, colour);
    host.shadow_window();
    const int column = window.left + 2, row = window.top + 1;
    copy_to_screen(host.video(), column, row, prompt);
    // Must come before the edit: ask_typed_answer passes an array it has not initialised.
    std::fill(typed.begin(), typed.end(), ' ');
    FieldEdit edit;
    // With the window's left at 10 and a prompt of 8 characters, the field starts at column 20.
    edit.column = static_cast<std::uint8_t>(column + static_cast<int>(prompt.size()));
    edit.row = static_cast<std::uint8_t>(row);
    edit.text = typed;
    edit.width = static_cast<std::uint8_t>(typed.size());
    bool taken = false;
    for (;;) {
        // Any key but Enter and Esc goes round again, as does a click in the window, which gives
        // key 0.
        const key::Code k = key_of_edit(host, host.edit_field(edit));
        edit.resume = true;
        if (k == key::Esc) break;
        if (k == key::Enter) {
            taken = true;
            break;
        }
    }
    host.close_window();
    host.restore_key_labels();
    return taken;
}

}  // namespace gtd::common
