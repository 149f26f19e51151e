/*
 * Shows a text in a full-width window and runs its own key loop until the user leaves. The text is
 * cut and split once, then each pass redraws the visible part from two numbers, the top line and
 * the column shift, and waits for one key or mouse event. The window and key labels set up before
 * the loop are put back after it, so every way out has to go through the end of the loop.
 */
#include "shell/text_viewer.hpp"

#include <algorithm>

#include "shell/text_lines.hpp"

namespace gtd::shell {

namespace {

constexpr Rect kViewerRect{0, 0, screen::kColumns - 1, kKeyBarRow - 1};
// Without the top and bottom frame rows.
constexpr int kPageRows = kViewerRect.height() - 2;
constexpr int kTextColumn = kViewerRect.left + 2;
// The frame and one blank column on each side take 4 of the 80 columns, leaving 76.
constexpr int kTextWidth = kViewerRect.width() - 4;
constexpr int kShiftStep = 8;  // columns per Left / Right
constexpr std::uint8_t kEndOfText = 0x1A;
constexpr auto kExitLabel = "Выход "_cp;

}  // namespace

void view_text(Console& con, ByteSpan text, ByteSpan title) {
    // The length limit comes first, so the searches for a zero and for kEndOfText never look past
    // it.
    text = until_zero(text.first(std::min(text.size(), kViewerTextMax)));
    text = text.first(
        static_cast<std::size_t>(std::find(text.begin(), text.end(), kEndOfText) - text.begin()));
    auto lines = split_lines(text);
    // The last page stays full: 30 lines on a page of 22 give 8. A text shorter than a page gives
    // 0 and does not scroll.
    int last_top = std::max(static_cast<int>(lines.size()) - kPageRows, 0);
    int longest = widest(lines);
    std::uint8_t colour = con.palette.window(element::viewer);

    // The order matters: the title is written on the border that frame() draws, and the labels
    // must be saved before they are cleared.
    con.windows.open(kViewerRect);
    con.windows.frame(kViewerRect, colour);
    con.windows.title(title);
    con.key_bar.save();
    con.key_bar.clear();
    con.key_bar.set_label(kKeyCount, kExitLabel);

    int top = 0, shift = 0;
    for (bool viewing = true; viewing;) {
        // Clears the inside first, so a shorter line leaves nothing of the one shown there before.
        con.video.fill(kViewerRect.left + 1, kViewerRect.top + 1, kViewerRect.right - 1,
                       kViewerRect.bottom - 1, screen::Cell{' ', colour});
        for (int i = 0; i < kPageRows && top + i < static_cast<int>(lines.size()); ++i) {
            ByteSpan line = lines[static_cast<std::size_t>(top + i)];
            // A line that ends left of the shift shows nothing, and subspan() may not start past
            // its end.
            if (static_cast<int>(line.size()) <= shift) continue;
            line = line.subspan(static_cast<std::size_t>(shift));
            line = line.first(std::min<std::size_t>(line.size(), kTextWidth));
            con.video.put(kTextColumn, kViewerRect.top + 1 + i, line, colour);
        }
        key::Code k = con.keys.read_key();
        if (k == kMouseKey) {
            MouseState m = con.keys.mouse();
            if ((m.buttons & screen::button::right) != 0) viewing = false;
            if ((m.buttons & screen::button::left) != 0 && con.keys.key_bar_click() == key::F10)
                viewing = false;
            // Mouse events are finished here and never reach the key switch.
            continue;
        }
        switch (k) {
            case key::Up:
                top = std::max(top - 1, 0);
                break;
            case key::Down:
                top = std::min(top + 1, last_top);
                break;
            case key::PgUp:
                top = std::max(top - kPageRows, 0);
                break;
            case key::PgDn:
                top = std::min(top + kPageRows, last_top);
                break;
            case key::Home:
            case key::CtrlPgUp:
                top = 0;
                break;
            case key::End:
            case key::CtrlPgDn:
                top = last_top;
                break;
            case key::Left:
                shift = std::max(shift - kShiftStep, 0);
                break;
            case key::Right:
                // Shifts only while something is hidden on the right. With a longest line of 90
                // the shift goes 0, 8, 16 and stops, as 16 + 76 covers it.
                if (shift + kTextWidth < longest) shift += kShiftStep;
                break;
            case key::Esc:
            case key::F10:
                viewing = false;
                break;
            default:
                break;
        }
    }
    con.key_bar.restore();
    con.windows.close();
}

}  // namespace gtd::shell
