#pragma once
// What the list and the reader of _lawbk share: the window, its colour, the acts and the keys
// both of them answer alike.
#include <array>
#include <cstdint>

#include "formats/law_text.hpp"
#include "hostapi/host.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"

namespace gtd::tools::lawbk {

inline constexpr auto kTitle = " Н О Р М А Т И В Н Ы Е  А К Т Ы "_cp;
inline constexpr auto kHelpTopic = "lawbk       "_cp;
inline constexpr common::KeyLabelRow kKeyLabels = {
    "Помощь"_cp, "Машина"_cp, "Календ"_cp, "Вычисл"_cp, "Печать"_cp,
    "      "_cp, "      "_cp, "MS-DOS"_cp, "MS-Win"_cp, "Выход "_cp,
};

inline constexpr Rect kWindow{5, 1, 73, 22};
inline constexpr std::uint16_t kColourGroup = 4;
inline constexpr std::uint16_t kWindowColourIndex = 0x0E;
inline constexpr std::uint8_t kCurrentColour = 0xF0;

// The text area inside the frame: 20 rows of 66 characters from column 6, row 2.
inline constexpr int kTextColumn = kWindow.left + 1;
inline constexpr int kTextRow = kWindow.top + 1;
inline constexpr int kTextRows = kWindow.height() - 2;
inline constexpr int kTextRight = kWindow.right - 1;

struct LawBook {
    Host& host;
    std::uint8_t colour;
    int count = 0;  // acts 1 … count all open
    int first = 1, current = 1;
};

// Blanks the text area in the window colour.
void clear_text_area(LawBook& s);
// Writes a line of 66 characters into a row of the text area, attributes untouched.
void show_line(LawBook& s, int row, const formats::LawLine& line);

// F1-F5, F8, F9 as both the list and the reader answer them; nothing for any other key.
common::Step run_common_key(LawBook& s, key::Code k);

// F5: the act to the printer port, line by line, until its end or Esc.
void print_act(Host& host, int act);

// Enter: the whole text of the current act until Esc or F10.
void read_act(LawBook& s);

}  // namespace gtd::tools::lawbk
