/*
 * Asks for a diskette drive in a small window, by keyboard or mouse. The loop redraws the choice
 * line, waits for input and either moves the highlight or finishes. The highlighted choice and the
 * taken one are kept apart, so leaving with Esc returns no drive whatever was highlighted.
 */
#include "kit/diskette_drive.hpp"

#include <algorithm>
#include <array>

#include "kit/mouse_policy.hpp"

namespace gtd::common {

namespace {

constexpr Rect kWindow{25, 8, 55, 16};
constexpr int kTextColumn = 26;
constexpr int kHeadingRow = 10, kPromptRow = 12, kChoiceRow = 14;
constexpr auto kPrompt = " укажите системе имя дискеты"_cp;
constexpr auto kChoices = "     A       B      Отказ"_cp;
constexpr std::uint16_t kColourGroup = 4, kColourIndex = 0x1C;

// The three choices by their window columns (the word with a blank on each side).
struct Choice {
    // Both ends are inclusive and count from the window's left edge, while the text starts one
    // column further in. For A, 5 to 7 means screen columns 30 to 32, with the letter at 31.
    int first, last;
};
constexpr std::array<Choice, 3> kChoiceColumns{{{5, 7}, {13, 15}, {20, 26}}};
// An index into kChoiceColumns; the two entries before it must stay in the order of kDriveA and
// kDriveB, because the index is returned as the drive number.
constexpr int kCancel = 2;

// Exchanges foreground and background by swapping the two halves of the attribute: 1Fh becomes
// F1h.
std::uint8_t swapped(std::uint8_t colour) {
    return static_cast<std::uint8_t>((colour << 4 | colour >> 4) & 0xFF);
}

void show_choice(Host& host, int chosen, std::uint8_t colour) {
    auto& video = host.video();
    // Rewriting the whole line in the plain colour removes the previous highlight.
    video.put(kTextColumn, kChoiceRow, bytes_of(kChoices), colour);
    const auto c = kChoiceColumns[static_cast<std::size_t>(chosen)];
    for (int column = c.first; column <= c.last; ++column)
        video.at(kWindow.left + column, kChoiceRow).attr = swapped(colour);
    host.refresh();
}

// The choice a click on the choice line makes; nullopt elsewhere.
std::optional<int> clicked_choice(const MouseState& m) {
    if (m.row != kChoiceRow) return std::nullopt;
    for (std::size_t i = 0; i < kChoiceColumns.size(); ++i)
        if (m.column >= kWindow.left + kChoiceColumns[i].first &&
            m.column <= kWindow.left + kChoiceColumns[i].last)
            return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

std::optional<int> choose_diskette_drive(Host& host, ByteSpan heading) {
    if (host.dos().diskettes.count() <= 1) return kDriveA;
    const auto colour = host.colour(kColourGroup, kColourIndex);
    host.open_window(kWindow);
    host.frame_window(kWindow, colour);
    host.shadow_window();
    host.video().put(kTextColumn, kHeadingRow, heading, colour);
    host.video().put(kTextColumn, kPromptRow, bytes_of(kPrompt), colour);
    int chosen = 0;
    std::optional<int> taken;
    for (bool done = false; !done;) {
        show_choice(host, chosen, colour);
        // A click on a drive takes it.
        const auto k = read_key_or_click(host, [&](const MouseState& m) -> key::Code {
            if (auto c = clicked_choice(m)) {
                taken = *c;
                done = true;
            }
            // The click has already set its result, so 0 is returned to match none of the keys
            // below; a click elsewhere just leads to another round.
            return 0;
        });
        if (k == key::Right) {
            chosen = (chosen + 1) % 3;
        } else if (k == key::Left) {
            // Adding 2 steps back by one without going negative: from 0 it gives 2, the cancel
            // word.
            chosen = (chosen + 2) % 3;
        } else if (k == key::Enter) {
            taken = chosen;
            done = true;
        } else if (k == key::Esc) {
            done = true;
        }
    }
    host.close_window();
    if (!taken || *taken == kCancel) return std::nullopt;
    return *taken;
}

}  // namespace gtd::common
