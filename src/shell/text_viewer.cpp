/*
 * Shows a text in a framed window above the key bar and lets the user scroll it until a key or the
 * mouse closes it. view_text cuts the text to its end mark, splits it into lines and hands the
 * shared list loop a painter, two key tables and a key source. The list view keeps the vertical
 * position and Viewing adds the sideways shift, which the painter reads for each line.
 */
#include "shell/text_viewer.hpp"

#include <algorithm>

#include "kit/list_view.hpp"
#include "shell/text_lines.hpp"

namespace gtd::shell {

namespace {

constexpr Rect kViewerRect{0, 0, screen::kColumns - 1, kKeyBarRow - 1};
constexpr int kPageRows = kViewerRect.height() - 2;
constexpr int kTextColumn = kViewerRect.left + 2;
constexpr int kTextWidth = kViewerRect.width() - 4;
constexpr int kShiftStep = 8;  // columns per Left / Right
constexpr std::uint8_t kEndOfText = 0x1A;
// Six bytes with the trailing blank, the size of a key label.
constexpr auto kExitLabel = "Выход "_cp;

// Holds references to the console and the lines, so both must outlive it. The lines stay declared
// before view, whose initialiser reads their count.
struct Viewing {
    Console& con;
    const std::vector<ByteSpan>& lines;
    int longest;
    int shift = 0;  // columns the lines are shown from
    common::ListView view{static_cast<int>(lines.size()), kPageRows, common::Paging::cursor_to_top};

    common::Step shift_by(int columns) {
        // Right moves only while text lies beyond the right edge. With a text width of 76 and a
        // longest line of 100, the shift goes 8, 16, 24 and stops there, as 24 + 76 reaches the
        // end.
        shift = columns < 0                    ? std::max(shift + columns, 0)
                : shift + kTextWidth < longest ? shift + columns
                                               : shift;
        view.invalidate();
        return common::Step::go_on;
    }
};

constexpr common::ListMove kMoves[] = {
    {key::Down, &common::ListView::scroll_down}, {key::Up, &common::ListView::scroll_up},
    {key::PgDn, &common::ListView::page_down},   {key::PgUp, &common::ListView::page_up},
    {key::Home, &common::ListView::first_page},  {key::CtrlPgUp, &common::ListView::first_page},
    {key::End, &common::ListView::last_page},    {key::CtrlPgDn, &common::ListView::last_page},
};

constexpr common::KeyAction<Viewing> kKeys[] = {
    {key::Left, [](Viewing& v) { return v.shift_by(-kShiftStep); }},
    {key::Right, [](Viewing& v) { return v.shift_by(kShiftStep); }},
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
};

}  // namespace

void view_text(Console& con, ByteSpan text, ByteSpan title) {
    // The length limit comes first, so the search for a zero does not run past it. The lines made
    // below are views into the caller's bytes.
    text = until_zero(text.first(std::min(text.size(), kViewerTextMax)));
    text = text.first(
        static_cast<std::size_t>(std::find(text.begin(), text.end(), kEndOfText) - text.begin()));
    auto lines = split_lines(text);
    int longest = widest(lines);
    std::uint8_t colour = con.palette.window(element::viewer);

    con.windows.open(kViewerRect);
    con.windows.frame(kViewerRect, colour);
    con.windows.title(title);
    con.key_bar.save();
    con.key_bar.clear();
    con.key_bar.set_label(kKeyCount, kExitLabel);

    Viewing v{con, lines, longest};
    common::ListPainter painter = common::painter_of_rows([&v, colour](int index, int shown, bool) {
        ByteSpan line = v.lines[static_cast<std::size_t>(index)];
        // A line that ends left of the shift leaves its row blank; subspan must not start past its
        // end.
        if (static_cast<int>(line.size()) <= v.shift) return;
        line = line.subspan(static_cast<std::size_t>(v.shift));
        line = line.first(std::min<std::size_t>(line.size(), kTextWidth));
        v.con.video.put(kTextColumn, kViewerRect.top + 1 + shown, line, colour);
    });
    // Clears the inside only, so the frame and title stay.
    painter.clear = [&con, colour] {
        con.video.fill(kViewerRect.left + 1, kViewerRect.top + 1, kViewerRect.right - 1,
                       kViewerRect.bottom - 1, screen::Cell{' ', colour});
    };
    // Mouse events are turned into key codes here, so the loop needs to know only keys.
    common::run_list(v.view, kMoves, painter, kKeys, v, [&con] {
        const key::Code k = con.keys.read_key();
        if (k != kMouseKey) return k;
        // The right button leaves, and so does a click on the label of F10.
        const MouseState m = con.keys.mouse();
        if ((m.buttons & screen::button::right) != 0) return key::Esc;
        if ((m.buttons & screen::button::left) != 0 && con.keys.key_bar_click() == key::F10)
            return key::F10;
        return key::Code{0};
    });
    con.key_bar.restore();
    con.windows.close();
}

}  // namespace gtd::shell
