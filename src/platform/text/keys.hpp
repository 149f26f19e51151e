#pragma once
// DOS key codes as the PC keyboard BIOS gives them: scan code * 256 + character. One table of
// names serves the key-script parser, the terminal decoder and the programs.
#include <cstdint>
#include <optional>
#include <string_view>

namespace gtd::key {

using Code = std::uint16_t;

inline constexpr Code Esc = 0x011B, Enter = 0x1C0D, Tab = 0x0F09, ShiftTab = 0x0F00,
                      Backspace = 0x0E08, Space = 0x3920, CtrlEnter = 0x1C0A,
                      CtrlBackspace = 0x0E7F;
inline constexpr Code Up = 0x4800, Down = 0x5000, Left = 0x4B00, Right = 0x4D00, Home = 0x4700,
                      End = 0x4F00, PgUp = 0x4900, PgDn = 0x5100, Ins = 0x5200, Del = 0x5300;
inline constexpr Code CtrlLeft = 0x7300, CtrlRight = 0x7400, CtrlEnd = 0x7500, CtrlPgDn = 0x7600,
                      CtrlHome = 0x7700, CtrlPgUp = 0x8400, CtrlUp = 0x8D00, CtrlDown = 0x9100,
                      CtrlIns = 0x9200, CtrlDel = 0x9300, CtrlTab = 0x9400;
inline constexpr Code AltHome = 0x9700, AltUp = 0x9800, AltPgUp = 0x9900, AltLeft = 0x9B00,
                      AltRight = 0x9D00, AltEnd = 0x9F00, AltDown = 0xA000, AltPgDn = 0xA100,
                      AltIns = 0xA200, AltDel = 0xA300, AltTab = 0xA500;

// F1..F10 then F11, F12 in each of the four shift states.
constexpr Code f(int n) {
    return n <= 10 ? Code(0x3A00 + n * 0x100) : Code(0x8400 + (n - 10) * 0x100);
}
constexpr Code shift_f(int n) {
    return n <= 10 ? Code(0x5300 + n * 0x100) : Code(0x8600 + (n - 10) * 0x100);
}
constexpr Code ctrl_f(int n) {
    return n <= 10 ? Code(0x5D00 + n * 0x100) : Code(0x8800 + (n - 10) * 0x100);
}
constexpr Code alt_f(int n) {
    return n <= 10 ? Code(0x6700 + n * 0x100) : Code(0x8A00 + (n - 10) * 0x100);
}

inline constexpr Code F1 = f(1), F2 = f(2), F3 = f(3), F4 = f(4), F5 = f(5), F6 = f(6), F7 = f(7),
                      F8 = f(8), F9 = f(9), F10 = f(10), F11 = f(11), F12 = f(12);
inline constexpr Code CtrlF1 = ctrl_f(1), AltF1 = alt_f(1), ShiftF1 = shift_f(1);

// The character of a key (low byte) and its scan code (high byte).
constexpr std::uint8_t character(Code k) {
    return static_cast<std::uint8_t>(k & 0xFF);
}
constexpr std::uint8_t scan(Code k) {
    return static_cast<std::uint8_t>(k >> 8);
}

// Scan codes of the letter keys A..Z (US layout), for Ctrl- and Alt-letters and typed text.
inline constexpr std::uint8_t kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr Code ctrl_letter(char c) {
    return Code(kLetterScan[(c | 0x20) - 'a'] << 8 | ((c | 0x20) - 'a' + 1));
}
constexpr Code alt_letter(char c) {
    return Code(kLetterScan[(c | 0x20) - 'a'] << 8);
}
inline constexpr Code CtrlE = ctrl_letter('e');

// The key a typed code page 866 byte gives (US scan codes for ASCII, 0 for the rest).
Code typed(std::uint8_t ch);

// The shift key held with a key, as far as the PC keyboard tells them apart.
enum class Held : std::uint8_t { none, shift, ctrl, alt };
// The code of key k (its plain or shifted code) pressed with `held`; nullopt when the PC
// keyboard has no such combination (Ctrl-1; Shift-Up is plain Up) or k has no row. Held::none
// gives k itself.
std::optional<Code> with_held(Code k, Held held);

// Named keys: "F1", "Shift-Tab", "Ctrl-PgUp", "Alt-F10", "Ctrl-E", "Enter" ... (case-blind).
std::optional<Code> from_name(std::string_view name);
// The canonical name of a key, or empty when it has none (a typed character).
std::string_view name_of(Code k);

}  // namespace gtd::key
