#pragma once
// Small types every program shares with the host.
#include <cstdint>
#include <span>

#include "platform/dos/arena.hpp"
#include "platform/text/bytes.hpp"
#include "platform/text/cp866.hpp"
#include "platform/text/keys.hpp"

namespace gtd {

using dos::FarPtr;

// Results as the suite reports them.
inline constexpr std::uint16_t kDone = 0;
inline constexpr std::uint16_t kNotFound = 0xFFFF;  // also: cancelled
namespace answer {
inline constexpr std::uint16_t no = 0, yes = 1, escape = 0xFFFF;
}

// A screen rectangle, corners included (columns 0-79, rows 0-24).
struct Rect {
    std::uint8_t left = 0, top = 0, right = 0, bottom = 0;
    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }
    friend constexpr bool operator==(Rect, Rect) = default;
};

// What read_key gives for a mouse click: mouse() then tells the buttons and where.
inline constexpr key::Code kMouseClick = 0xFFFF;
namespace mouse_button {
inline constexpr std::uint16_t left = 1, right = 2;
}

struct MouseState {
    std::uint16_t buttons = 0;  // mouse_button bits
    std::uint8_t column = 0, row = 0;
    bool shift = false;  // left Shift held with the click
};

// One call of the field editor (host function 1Fh).
struct FieldEdit {
    std::uint8_t column = 0, row = 0;
    MutableBytes text;         // edited in place: lines * width bytes
    std::uint8_t width = 0;    // CL
    std::uint8_t lines = 1;    // CH without bit 7
    bool digits_only = false;  // CH bit 7
    bool resume = false;       // BP = 1: keep the cursor where the previous edit of it left it
    // The part drawn in the editing colour, from the top left (0: all of it); the rest keeps
    // the colour it had, e.g. to show which part of a text its caller takes.
    std::uint8_t lit_width = 0, lit_lines = 0;
};

struct FieldEditEnd {
    key::Code key = 0;   // the key that ended the edit
    bool mouse = false;  // BP != 0: a mouse click ended it (read 1Bh for where)
};

// Key-label line sets of the key-bar hook: plain, Ctrl and Alt rows, 80 characters each.
struct KeyBarLines {
    std::span<const std::uint8_t, 80> plain, ctrl, alt;
};

}  // namespace gtd
