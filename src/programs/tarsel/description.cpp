/*
 * Lets the operator edit the goods description in a framed window and reports whether it was
 * accepted; it also holds the setter that writes the status word into the selection block. The
 * window shows the session's description buffer fifteen lines deep, and the field editor is handed
 * that same buffer, with no copy kept here. The return value alone tells accepted from refused,
 * and choose_leaf turns it into the status.
 */
#include <algorithm>

#include "kit/key_labels.hpp"
#include "kit/mouse_policy.hpp"
#include "programs/tarsel/session.hpp"
#include "tariff_tree/tree_browser.hpp"

namespace gtd::tariff {

namespace {

// Rows 3 to 17 lie between the top and bottom frame, which gives the 15 of kEditRows; change both
// together.
constexpr Rect kWindow{5, 2, 72, 18};
constexpr auto kTitle = " РЕДАКТИРОВАНИЕ ОПИСАНИЯ ТОВАРА "_cp;
constexpr common::KeyLabel kLabels[] = {{9, "Отказ "_cp}, {10, "Занос "_cp}};
constexpr std::uint16_t kColourGroup = 4, kWindowColourIndex = 0x26;
constexpr std::uint8_t kEditRows = 15;
constexpr std::uint8_t kGreyText = 0x08;  // dark grey on the window's background

}  // namespace

bool edit_description(TarselSession& s) {
    using formats::selection::kDescriptionLine;
    Host& host = s.host;
    const std::uint8_t colour = host.colour(kColourGroup, kWindowColourIndex);
    host.save_key_labels();
    host.clear_key_labels();
    common::set_key_labels(host, kLabels);
    host.open_window(kWindow);
    host.frame_window(kWindow, colour);
    host.title_window(kTitle);
    // The caller's part of the description in the highlight colour, the rest greyed: the
    // operator sees what the caller takes, also while editing.
    const std::uint16_t area = formats::get_u16(s.block, formats::selection::kCallerArea.offset);
    // The low byte holds the columns and the high byte the rows, both cut to what the window can
    // show: 0x0528 gives 40 columns and 5 rows.
    const int columns = std::min<int>(area & 0xFF, kWindow.width() - 2);
    const int rows = std::min<int>(area >> 8, kEditRows);
    const int left = kWindow.left + 1, top = kWindow.top + 1;
    // Keeps the background half of the attribute and swaps the foreground: 0x1F becomes 0x18.
    const auto greyed = static_cast<std::uint8_t>((colour & 0xF0) | kGreyText);
    for (int r = 0; r < kEditRows; ++r)
        for (int c = 0; c < static_cast<int>(kDescriptionLine); ++c)
            host.video().at(left + c, top + r).attr =
                r < rows && c < columns ? s.highlight : greyed;
    for (int r = 0; r < kEditRows; ++r) {
        const auto line = s.descriptions.subspan(static_cast<std::size_t>(r) * kDescriptionLine,
                                                 kDescriptionLine);
        for (std::size_t c = 0; c < line.size(); ++c)
            host.video().at(left + static_cast<int>(c), top + r).ch = line[c];
    }
    bool taken = false;
    // A key other than F10, F9 or Esc goes back into the editor with resume set, so that the edit
    // continues instead of starting afresh.
    for (bool resume = false;; resume = true) {
        FieldEdit edit{static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
                       s.descriptions.first(kDescriptionLine * kEditRows),
                       static_cast<std::uint8_t>(kDescriptionLine), kEditRows};
        edit.resume = resume;
        edit.lit_width = static_cast<std::uint8_t>(columns);
        edit.lit_lines = static_cast<std::uint8_t>(rows);
        const FieldEditEnd end = host.edit_field(edit);
        const key::Code k = common::key_of_edit(host, end);
        if (k == key::F10) {
            taken = true;
            break;
        }
        if (k == key::F9 || k == key::Esc) break;
    }
    host.close_window();
    host.restore_key_labels();
    return taken;
}

void TarselSession::set_status(std::uint16_t status) {
    formats::put_u16(block, formats::selection::kStatus.offset, status);
}

}  // namespace gtd::tariff
