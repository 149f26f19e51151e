/*
 * Puts up a small framed window with a prompt and one edit field, runs the field until a key
 * accepts or refuses it, and hands back the text or nothing. The loop is left only through its two
 * breaks, so the window is closed and the saved key labels are restored on either way out.
 */
#include "tariff_tree/tree_input.hpp"

#include "kit/key_labels.hpp"
#include "kit/mouse_policy.hpp"
#include "tariff_tree/tree_browser.hpp"
#include "tariff_tree/tree_texts.hpp"

namespace gtd::tariff {

namespace {
constexpr common::KeyLabel kLabels[] = {{9, texts::kLabelCancel}, {10, texts::kLabelStart}};
}  // namespace

std::optional<std::vector<std::uint8_t>> ask_input(Host& host, const InputWindow& input) {
    host.save_key_labels();
    host.clear_key_labels();
    common::set_key_labels(host, kLabels);
    host.open_window(input.window);
    host.frame_window(input.window, input.colour);
    const int column = input.window.left + 2, row = input.window.top + 1;
    put_text(host.video(), column, row, input.prompt, input.colour,
             static_cast<int>(input.prompt.size()));
    std::vector<std::uint8_t> text(input.width, ' ');
    std::optional<std::vector<std::uint8_t>> accepted;
    // A key that neither accepts nor refuses enters the field again with the same text; resume is
    // false on the first pass only.
    for (bool resume = false;; resume = true) {
        FieldEdit edit{static_cast<std::uint8_t>(column + input.prompt.size()),
                       static_cast<std::uint8_t>(row), text, input.width};
        edit.resume = resume;
        const FieldEditEnd end = host.edit_field(edit);
        const key::Code k = common::key_of_edit(host, end);
        if (k == key::Enter || k == key::F10) {
            accepted = text;
            break;
        }
        if (k == key::Esc || k == key::F9) break;
    }
    host.close_window();
    host.restore_key_labels();
    return accepted;
}

}  // namespace gtd::tariff
