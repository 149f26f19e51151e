/*
 * Builds the key tables at compile time and answers lookups from them: a typed byte to its code, a
 * code plus a held shift key to another code, a name to a code, and a code back to its name.
 * kAsciiScan feeds kRows and kRows feeds kFullNames, so the tables have to be defined in that
 * order. with_held, from_name and name_of scan from the start and take the first match, so the
 * order of the rows decides between equal codes. Nothing needs setting up before a call.
 */
#include "platform/text/keys.hpp"
#include "platform/text/digits.hpp"

#include <array>
#include <cstddef>

namespace gtd::key {
namespace {

// US-layout scan code of each ASCII byte; control bytes give the key that types them on a PC
// (08h Backspace, 09h Tab, 0Ah Ctrl-Enter, 0Dh Enter, 1Bh Esc, 7Fh Ctrl-Backspace, the rest
// the Ctrl-letter or Ctrl-symbol key).
constexpr std::array<std::uint8_t, 128> kAsciiScan = [] {
    std::array<std::uint8_t, 128> t{};
    for (int c = 0; c < 26; ++c) {
        t['a' + c] = t['A' + c] = kLetterScan[c];
        // Bytes 1 to 26 are Ctrl-A to Ctrl-Z. This also gives 08h, 09h, 0Ah and 0Dh the scan codes
        // of H, I, J and M, so the lines below that hand those bytes to Backspace, Tab and Enter
        // must run after the loop.
        t[1 + c] = kLetterScan[c];
    }
    constexpr std::string_view digits = "1234567890", shifted = "!@#$%^&*()";
    // '1' and '!' get 02h, '2' and '@' 03h, and so on; '0' stands last in the string, so it gets
    // 0Bh.
    for (std::size_t i = 0; i < digits.size(); ++i)
        t[std::size_t(digits[i])] = t[std::size_t(shifted[i])] = std::uint8_t(0x02 + i);
    constexpr std::string_view plain = "-=[];'`\\,./", upper = "_+{}:\"~|<>?";
    constexpr std::uint8_t scans[] = {0x0C, 0x0D, 0x1A, 0x1B, 0x27, 0x28,
                                      0x29, 0x2B, 0x33, 0x34, 0x35};
    // The three lists run in parallel: index 2 gives '[' and '{' the scan code 1Ah. A new
    // character needs an entry at the same position in each.
    for (std::size_t i = 0; i < plain.size(); ++i)
        t[std::size_t(plain[i])] = t[std::size_t(upper[i])] = scans[i];
    t[' '] = 0x39;
    t[0x00] = 0x03;
    t[0x08] = 0x0E;
    t[0x09] = 0x0F;
    t[0x0A] = t[0x0D] = 0x1C;
    t[0x1B] = 0x01;
    t[0x1C] = 0x2B;
    t[0x1D] = 0x1B;
    t[0x1E] = 0x07;
    t[0x1F] = 0x0C;
    t[0x7F] = 0x0E;
    return t;
}();

constexpr Code typed_code(std::uint8_t ch) {
    // 'a' (61h) becomes 1E61h; a byte from 80h up has no scan code here, so 80h stays 0080h.
    return ch < 0x80 ? Code(kAsciiScan[ch] << 8 | ch) : Code(ch);
}

// One row per key: its codes plain, with Shift, Ctrl and Alt (0: the PC has none). Rows of
// character keys have no names for their plain and shifted codes: those are typed text.
struct KeyRow {
    std::string_view name;
    Code plain, shift, ctrl, alt;
    bool character = false;
};

constexpr std::string_view kKeyChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890[]\\";
constexpr std::string_view kFunctionNames = "F1F2F3F4F5F6F7F8F9F10F11F12";

constexpr std::array<KeyRow, 15> kNamedRows = {{
    {"Esc", Esc, 0, 0, 0x0100},
    {"Enter", Enter, 0, CtrlEnter, 0x1C00},
    {"Backspace", Backspace, 0, CtrlBackspace, 0x0E00},
    {"Tab", Tab, ShiftTab, CtrlTab, AltTab},
    {"Space", Space, 0, 0, 0},
    {"Up", Up, 0, CtrlUp, AltUp},
    {"Down", Down, 0, CtrlDown, AltDown},
    {"Left", Left, 0, CtrlLeft, AltLeft},
    {"Right", Right, 0, CtrlRight, AltRight},
    {"Home", Home, 0, CtrlHome, AltHome},
    {"End", End, 0, CtrlEnd, AltEnd},
    {"PgUp", PgUp, 0, CtrlPgUp, AltPgUp},
    {"PgDn", PgDn, 0, CtrlPgDn, AltPgDn},
    {"Ins", Ins, 0, CtrlIns, AltIns},
    {"Del", Del, 0, CtrlDel, AltDel},
}};

// 15 named rows, 12 function keys and 39 character keys make 66; the builder of kRows fills
// exactly this many.
constexpr std::size_t kRowCount = kNamedRows.size() + 12 + kKeyChars.size();

constexpr std::array<KeyRow, kRowCount> kRows = [] {
    std::array<KeyRow, kRowCount> rows{};
    std::size_t n = 0;
    for (const KeyRow& row : kNamedRows) rows[n++] = row;
    for (int f_key = 1, at = 0; f_key <= 12; ++f_key) {
        // F1 to F9 take two characters each, so "F10" starts at offset 18 and takes three.
        std::size_t len = f_key < 10 ? 2 : 3;
        rows[n++] = {kFunctionNames.substr(at, len), f(f_key), shift_f(f_key), ctrl_f(f_key),
                     alt_f(f_key)};
        at += int(len);
    }
    for (std::size_t i = 0; i < kKeyChars.size(); ++i) {
        char c = kKeyChars[i];
        KeyRow row{kKeyChars.substr(i, 1), 0, 0, 0, 0, true};
        if (c >= 'A' && c <= 'Z') {
            // For 'A' the four columns are 1E61h, 1E41h, 1E01h and 1E00h.
            row.plain = typed_code(std::uint8_t(c | 0x20));
            row.shift = typed_code(std::uint8_t(c));
            row.ctrl = ctrl_letter(c);
            row.alt = alt_letter(c);
        } else if (text::is_digit(c)) {
            // The shift and ctrl columns of a digit stay 0, so with_held gives nullopt for them.
            row.plain = typed_code(std::uint8_t(c));
            // Alt-1 .. Alt-9, Alt-0: 7800h .. 8100h
            row.alt = Code((c == '0' ? 0x81 : 0x77 + (c - '0')) << 8);
        } else {
            row.plain = typed_code(std::uint8_t(c));
            std::uint8_t scan_code = kAsciiScan[std::size_t(c)];
            // The low five bits make the control character: '[' (5Bh) gives 1Bh, and with scan
            // code 1Ah the code is 1A1Bh.
            row.ctrl = Code(scan_code << 8 | (c & 0x1F));
            row.alt = Code(scan_code << 8);
        }
        rows[n++] = row;
    }
    return rows;
}();

constexpr std::array<std::string_view, 4> kPrefixes = {"", "Shift-", "Ctrl-", "Alt-"};

constexpr Code column(const KeyRow& row, Held held) {
    switch (held) {
        case Held::none:
            return row.plain;
        case Held::shift:
            return row.shift;
        case Held::ctrl:
            return row.ctrl;
        case Held::alt:
            return row.alt;
    }
    return 0;
}

// Decides which columns from_name accepts and kFullNames lists: "Ctrl-A" is a name, while "A" and
// "Shift-A" are not.
constexpr bool named(const KeyRow& row, Held held) {
    return column(row, held) != 0 &&
           !(row.character && (held == Held::none || held == Held::shift));
}

// "Ctrl-PgUp" for every named code, built at compile time so name_of can return a view.
struct FullName {
    // The longest name, "Ctrl-Backspace", takes 14 characters. size gives the length, so no
    // terminating zero is needed.
    std::array<char, 16> text{};
    std::size_t size = 0;
    Code code = 0;
};

constexpr std::array<FullName, kRowCount* 4> kFullNames = [] {
    std::array<FullName, kRowCount * 4> names{};
    std::size_t n = 0;
    // Plain names first, so a code shared by two columns gets its plain name.
    for (int held = 0; held < 4; ++held)
        for (const KeyRow& row : kRows) {
            // Skipped columns leave unused entries at the end with size 0 and code 0.
            if (!named(row, Held(held))) continue;
            FullName& name = names[n++];
            for (char c : kPrefixes[held]) name.text[name.size++] = c;
            for (char c : row.name) name.text[name.size++] = c;
            name.code = column(row, Held(held));
        }
    return names;
}();

constexpr char fold(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 0x20) : c;
}

constexpr bool same_blind(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

}  // namespace

Code typed(std::uint8_t ch) {
    return typed_code(ch);
}

std::optional<Code> with_held(Code k, Held held) {
    if (held == Held::none) return k;
    // Only plain and shifted codes are searched, so a code that already includes Ctrl or Alt finds
    // no row by it. The test for 0 keeps k = 0 from matching a row whose shift column is empty. Up
    // (4800h) with Ctrl gives 8D00h.
    for (const KeyRow& row : kRows)
        if (k != 0 && (row.plain == k || row.shift == k)) {
            Code code = column(row, held);
            if (code != 0) return code;
            return std::nullopt;
        }
    return std::nullopt;
}

std::optional<Code> from_name(std::string_view name) {
    Held held = Held::none;
    // Starts at 1 because the empty prefix at 0 would match any name. At most one prefix is
    // removed: "Ctrl-Alt-Del" leaves "Alt-Del", which is no row's name, and the result is nullopt.
    for (int h = 1; h < 4; ++h) {
        std::string_view prefix = kPrefixes[h];
        // "Alt-" alone is no prefix: the base name must follow.
        if (name.size() > prefix.size() && same_blind(name.substr(0, prefix.size()), prefix)) {
            held = Held(h);
            name.remove_prefix(prefix.size());
            break;
        }
    }
    for (const KeyRow& row : kRows)
        if (same_blind(row.name, name)) {
            if (!named(row, held)) return std::nullopt;
            return column(row, held);
        }
    return std::nullopt;
}

std::string_view name_of(Code k) {
    // The size test passes over the unused entries. The view points into the static table, so it
    // stays valid for the whole run.
    for (const FullName& name : kFullNames)
        if (name.size != 0 && name.code == k) return {name.text.data(), name.size};
    return {};
}

}  // namespace gtd::key
