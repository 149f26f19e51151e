/*
 * Lays out the editor's window from the entries, then draws, hit-tests and prints its rows.
 * window_for fixes the rectangle; entry_row and value_place turn an entry's index into screen
 * positions, which the drawing and the in-place edit share, so typed text lands on the drawn
 * value. print_window reads its characters back from the screen, so the rows must have been drawn
 * first.
 */
#include "programs/optset/window.hpp"

#include <algorithm>
#include <array>

#include "kit/print_stream.hpp"

namespace gtd::tools::optset {

namespace {

constexpr int kNameOffset = 1;   // from the inner left column: a blank, then the name
constexpr int kValueOffset = 1;  // from the end of the name: a blank, then the value
constexpr std::uint8_t kBlank = ' ';

int inner_left(const Window& w) {
    return w.rect.left + 1;
}
int inner_right(const Window& w) {
    return w.rect.right - 1;
}

// Text from `column` on, cut at the window's inner right column.
void put_clipped(screen::VideoBuffer& video, const Window& w, int column, int row, ByteSpan text,
                 std::uint8_t colour) {
    // A value whose column stands on the right frame has room 0. The test also keeps a negative
    // room from turning into a huge size_t below.
    const int room = inner_right(w) - column + 1;
    if (room <= 0) return;
    video.put(column, row, text.first(std::min(text.size(), static_cast<std::size_t>(room))),
              colour);
}

}  // namespace

std::size_t Window::entry_at(int column, int row, std::size_t entries) const {
    if (column <= rect.left || column >= rect.right) return entries;
    const int entry = row - rect.top - 1;
    // The top frame gives -1 and the bottom frame gives entries, so neither counts as an entry.
    if (entry < 0 || static_cast<std::size_t>(entry) >= entries) return entries;
    return static_cast<std::size_t>(entry);
}

Window window_for(const SettingsText& settings) {
    std::size_t widest = 0;
    for (const EntryPlace& e : settings.entries)
        widest = std::max(widest, e.name_length + kValueOffset + e.length);
    // A name of 10 and a value of 20 make widest 31 and width 37; on 80 columns that puts left at
    // 21 and right at 57.
    const int width = static_cast<int>(
        std::clamp<std::size_t>(widest + kWidthBeyondRow, kMinimumWidth, screen::kColumns));
    // find_entries was given kMostEntries as its limit, so the height is at most kRows - 1 and the
    // key bar's row stays free.
    const int height = static_cast<int>(settings.entries.size()) + kFrameRows;
    Window w;
    w.rect.left = static_cast<std::uint8_t>((screen::kColumns - width) / 2);
    w.rect.right = static_cast<std::uint8_t>(w.rect.left + width - 1);
    w.rect.top = static_cast<std::uint8_t>((screen::kRows - height) / 2);
    w.rect.bottom = static_cast<std::uint8_t>(w.rect.top + height - 1);
    return w;
}

ValuePlace value_place(const Window& window, const SettingsText& settings, std::size_t entry) {
    const EntryPlace& e = settings.entries[entry];
    const std::size_t column =
        static_cast<std::size_t>(inner_left(window) + kNameOffset) + e.name_length + kValueOffset;
    ValuePlace place;
    place.row = window.entry_row(entry);
    // A very long name would push the value past the window, so the column stops at the right
    // frame and the width comes out 0. With inner right column 78, value column 75 and L 10, the
    // width is 4.
    place.column = static_cast<int>(std::min<std::size_t>(column, window.rect.right));
    place.width = std::clamp(inner_right(window) - place.column + 1, 0, static_cast<int>(e.length));
    return place;
}

void draw_entries(screen::VideoBuffer& video, const Window& window, const SettingsText& settings,
                  Colours colours) {
    for (std::size_t i = 0; i < settings.entries.size(); ++i) {
        const int row = window.entry_row(i);
        // The whole row is blanked first, since the name and the value need not reach the frame.
        video.fill(inner_left(window), row, inner_right(window), row,
                   screen::Cell{kBlank, colours.window});
        put_clipped(video, window, inner_left(window) + kNameOffset, row, settings.name(i),
                    colours.window);
        const ValuePlace place = value_place(window, settings, i);
        put_clipped(video, window, place.column, row, settings.value(i), colours.value);
    }
}

void print_window(Host& host, const Window& window, std::size_t entries) {
    auto printer = common::PrintStream::to_port(host);
    if (!printer.ready()) return;
    const screen::VideoBuffer& video = host.video();
    for (std::size_t i = 0; i < entries && !printer.failed(); ++i) {
        const int row = window.entry_row(i);
        for (int column = inner_left(window); column <= inner_right(window); ++column)
            printer.put(video.at(column, row).ch);
        printer.line_end();
    }
    printer.form_feed();
    printer.submit();
}

}  // namespace gtd::tools::optset
