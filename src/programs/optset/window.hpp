#pragma once
// The window of the settings-file editor: one row per entry (a blank, the name, a blank, the
// value in the value colour, blanks to the frame), centred, as wide as the widest row plus
// six and at least 21 columns, as high as the entries plus the frame. It never leaves the
// rows above the key bar: entries beyond what fits are not shown, and a row wider than the
// screen is cut at the frame.
#include <cstddef>
#include <cstdint>

#include "hostapi/host.hpp"
#include "platform/screen/video_buffer.hpp"
#include "programs/optset/settings.hpp"

namespace gtd::tools::optset {

inline constexpr int kMinimumWidth = 21;
inline constexpr int kWidthBeyondRow = 6;  // name length + 1 + L, plus this
inline constexpr int kFrameRows = 2;
// The rows above the key bar, less the frame.
inline constexpr std::size_t kMostEntries = screen::kRows - 1 - kFrameRows;

struct Colours {
    std::uint8_t window = 0, value = 0;
};

struct Window {
    Rect rect;
    int entry_row(std::size_t entry) const { return rect.top + 1 + static_cast<int>(entry); }
    // The entry (from 0) clicked at column and row inside the frame; `entries` when none is.
    std::size_t entry_at(int column, int row, std::size_t entries) const;
};

Window window_for(const SettingsText& settings);

// Where the value of an entry stands and how much of it the window shows (L, unless cut).
struct ValuePlace {
    int column = 0, row = 0, width = 0;
};
ValuePlace value_place(const Window& window, const SettingsText& settings, std::size_t entry);

// Every entry's row.
void draw_entries(screen::VideoBuffer& video, const Window& window, const SettingsText& settings,
                  Colours colours);

// The characters of the window's inner columns, row by row of the entries, each followed by
// CR LF, then a form feed, byte by byte to the printer port. Nothing when the printer is not
// ready; stops when it fails.
void print_window(Host& host, const Window& window, std::size_t entries);

}  // namespace gtd::tools::optset
