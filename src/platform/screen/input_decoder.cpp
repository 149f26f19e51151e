#include "platform/screen/input_decoder.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "platform/text/cp866.hpp"
#include "platform/text/digits.hpp"

namespace gtd::screen {
namespace {

constexpr char kEsc = 0x1B;

// Modifier bits of xterm and kitty sequences (the parameter minus one).
namespace mods {
constexpr unsigned shift = 1, alt = 2, ctrl = 4;
}

// Kitty event types (the sub-parameter after the modifiers).
constexpr int kRelease = 3;

struct FinalKey {
    char final;
    key::Code code;
};
// CSI 1;m X and SS3 X.
constexpr std::array<FinalKey, 11> kFinalKeys = {{
    {'A', key::Up},
    {'B', key::Down},
    {'C', key::Right},
    {'D', key::Left},
    {'H', key::Home},
    {'F', key::End},
    {'P', key::F1},
    {'Q', key::F2},
    {'R', key::F3},
    {'S', key::F4},
    {'Z', key::ShiftTab},
}};

struct NumberedKey {
    int number;
    key::Code code;
};
// CSI n;m ~ (7 and 8: rxvt's Home and End; 13: kitty's F3).
constexpr std::array<NumberedKey, 20> kTildeKeys = {{
    {1, key::Home}, {2, key::Ins},  {3, key::Del},  {4, key::End},  {5, key::PgUp},
    {6, key::PgDn}, {7, key::Home}, {8, key::End},  {11, key::F1},  {12, key::F2},
    {13, key::F3},  {14, key::F4},  {15, key::F5},  {17, key::F6},  {18, key::F7},
    {19, key::F8},  {20, key::F9},  {21, key::F10}, {23, key::F11}, {24, key::F12},
}};

// Kitty's codes for keys without a character: the keypad (57399-57426).
const key::Code kKittyKeypad[] = {
    key::typed('0'), key::typed('1'), key::typed('2'), key::typed('3'), key::typed('4'),
    key::typed('5'), key::typed('6'), key::typed('7'), key::typed('8'), key::typed('9'),
    key::typed('.'), key::typed('/'), key::typed('*'), key::typed('-'), key::typed('+'),
    key::Enter,      key::typed('='), key::typed(','), key::Left,       key::Right,
    key::Up,         key::Down,       key::PgUp,       key::PgDn,       key::Home,
    key::End,        key::Ins,        key::Del,
};
constexpr int kKittyKeypadFirst = 57399;
// Shift, Ctrl, Alt, Super, Hyper, Meta; left ones then right ones.
constexpr int kKittyModifierFirst = 57441, kKittyModifierLast = 57452;

// The key a byte gives, as terminals send them: DEL is their Backspace.
key::Code byte_key(std::uint8_t b) {
    return b == 0x7F ? key::Backspace : key::typed(b);
}

key::Held strongest(unsigned m) {
    if (m & mods::alt) return key::Held::alt;
    if (m & mods::ctrl) return key::Held::ctrl;
    if (m & mods::shift) return key::Held::shift;
    return key::Held::none;
}

void add_key(Decoded& out, key::Code k) {
    Event e;
    e.kind = Event::Kind::key;
    e.key = k;
    out.events.push_back(e);
}

// A key with modifiers; a combination the PC keyboard lacks gives the plain key.
void add_key(Decoded& out, key::Code plain, unsigned m) {
    add_key(out, key::with_held(plain, strongest(m)).value_or(plain));
}

void add_modifier(Decoded& out, Modifier m) {
    Event e;
    e.kind = Event::Kind::modifier;
    e.modifier = m;
    out.events.push_back(e);
}

void add_typed(Decoded& out, char32_t c) {
    add_key(out, key::typed(cp866::typed(c)));
}

// A control sequence split into its parts: private marker, parameters with their
// colon-separated sub-parameters (-1 where empty), final byte.
struct Sequence {
    static constexpr int kParams = 4, kSubs = 8;
    char marker = 0;
    std::array<std::array<int, kSubs>, kParams> params;
    int count = 0;
    char final = 0;

    Sequence() {
        for (auto& p : params) p.fill(-1);
    }
    int value(int i, int sub = 0, int absent = -1) const {
        int v = i < count ? params[i][sub] : -1;
        return v < 0 ? absent : v;
    }
    // Modifier bits (lock keys dropped) and event type of parameter i.
    unsigned modifiers(int i) const { return unsigned(value(i, 0, 1) - 1) & 0x3F; }
    int event_type(int i) const { return value(i, 1, 1); }
};

constexpr std::size_t kLongestSequence = 64;
constexpr int kLargestValue = 0x110000;  // beyond every code point; keeps numbers from overflowing

enum class Scan : std::uint8_t { complete, incomplete, malformed };

// Parses parameter bytes and the final byte from s[at]; `length` gets the bytes used.
Scan scan_sequence(std::string_view s, std::size_t at, Sequence& seq, std::size_t& length) {
    std::size_t i = at;
    if (i < s.size() && (s[i] == '<' || s[i] == '=' || s[i] == '>' || s[i] == '?'))
        seq.marker = s[i++];
    int sub = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        if (i - at > kLongestSequence) break;
        char c = s[i];
        if (text::is_digit(c)) {
            if (seq.count < Sequence::kParams && sub < Sequence::kSubs) {
                int& v = seq.params[std::size_t(seq.count)][std::size_t(sub)];
                v = std::min(v < 0 ? c - '0' : v * 10 + (c - '0'), kLargestValue);
            }
            any = true;
        } else if (c == ':') {
            ++sub;
            any = true;
        } else if (c == ';') {
            ++seq.count;
            sub = 0;
            any = true;
        } else if (c >= 0x20 && c <= 0x3F) {
            continue;  // intermediates and stray markers: nothing we read
        } else if (c >= 0x40 && c <= 0x7E) {
            if (any) ++seq.count;
            seq.final = c;
            length = i + 1 - at;
            return Scan::complete;
        } else {
            length = i - at;
            return Scan::malformed;
        }
    }
    length = i - at;
    return i >= s.size() ? Scan::incomplete : Scan::malformed;
}

std::optional<key::Code> final_key(char final) {
    for (const FinalKey& k : kFinalKeys)
        if (k.final == final) return k.code;
    return std::nullopt;
}

std::optional<key::Code> tilde_key(int number) {
    for (const NumberedKey& k : kTildeKeys)
        if (k.number == number) return k.code;
    return std::nullopt;
}

// CSI < b ; x ; y M (press) or m (release): presses of the left and right button inside
// the 80 x 25 screen become mouse events.
void mouse(const Sequence& seq, Decoded& out) {
    int b = seq.value(0), x = seq.value(1), y = seq.value(2);
    if (seq.final != 'M' || b < 0 || (b & (32 | 64 | 128))) return;
    std::uint8_t buttons = (b & 3) == 0 ? button::left : (b & 3) == 2 ? button::right : 0;
    if (buttons == 0 || x < 1 || y < 1 || x > kColumns || y > kRows) return;
    Event e;
    e.kind = Event::Kind::mouse;
    e.buttons = buttons;
    e.column = x - 1;
    e.row = y - 1;
    e.shift = (b & 4) != 0;
    out.events.push_back(e);
}

// CSI code[:shifted[:base]] ; modifiers[:event] ; text u  (kitty keyboard protocol)
void kitty_key(const Sequence& seq, Decoded& out) {
    int code = seq.value(0, 0, 0), base = seq.value(0, 2);
    unsigned m = seq.modifiers(1);
    bool release = seq.event_type(1) == kRelease;
    if (code >= kKittyModifierFirst && code <= kKittyModifierLast) {
        int which = (code - kKittyModifierFirst) % 6;  // shift, ctrl, alt, super, hyper, meta
        if (which == 1) add_modifier(out, release ? Modifier::none : Modifier::ctrl);
        if (which == 2) add_modifier(out, release ? Modifier::none : Modifier::alt);
        return;
    }
    if (release) return;
    bool with_ctrl_or_alt = (m & (mods::ctrl | mods::alt)) != 0;
    if (!with_ctrl_or_alt && seq.value(2) >= 0) {
        for (int sub = 0; sub < Sequence::kSubs; ++sub)
            if (seq.value(2, sub) >= 0) add_typed(out, char32_t(seq.value(2, sub)));
        return;
    }
    int keypad = code - kKittyKeypadFirst;
    if (keypad >= 0 && keypad < int(std::size(kKittyKeypad)))
        return add_key(out, kKittyKeypad[keypad], m);
    // A Ctrl- or Alt-letter on a non-Latin layout: the key of the base (US) layout.
    if (with_ctrl_or_alt && code >= 0x80 && base > 0 && base < 0x80) code = base;
    if (code < 0x20 || code == 0x7F) return add_key(out, byte_key(std::uint8_t(code)), m);
    if (code >= 0xE000 && code <= 0xF8FF) return;  // other private-use keys: lock keys, media
    if (code < 0x80 && !with_ctrl_or_alt && (m & mods::shift) && code >= 'a' && code <= 'z')
        code -= 0x20;
    if (code < 0x80) return add_key(out, key::typed(std::uint8_t(code)), m);
    if (!with_ctrl_or_alt) add_typed(out, char32_t(code));
}

void control_sequence(const Sequence& seq, Decoded& out) {
    if (seq.marker == '<') return mouse(seq, out);
    if (seq.marker == '?') {
        if (seq.final == 'u') out.replies.push_back(Reply::keyboard_flags);
        if (seq.final == 'c') out.replies.push_back(Reply::device_attributes);
        return;
    }
    if (seq.marker != 0) return;
    if (seq.final == 'u') return kitty_key(seq, out);
    if (seq.event_type(1) == kRelease) return;
    std::optional<key::Code> k = seq.final == '~' ? tilde_key(seq.value(0)) : final_key(seq.final);
    if (!k) return;
    add_key(out, *k, seq.modifiers(1));
}

// ESC X: Alt with the key of X; nullopt when there is no such Alt key.
std::optional<key::Code> alt_key(char x) {
    auto b = static_cast<std::uint8_t>(x);
    if (b >= 0x80 || x == kEsc) return std::nullopt;
    return key::with_held(byte_key(b), key::Held::alt);
}

// One key, sequence or character at s[0]; returns the bytes used, 0 when it is unfinished.
std::size_t decode_one(std::string_view s, bool timed_out, Decoded& out) {
    auto first = static_cast<std::uint8_t>(s[0]);
    if (first >= 0x80) {
        std::size_t need = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (s.size() < need && !timed_out) {
            bool continuing = true;
            for (std::size_t i = 1; i < s.size(); ++i)
                continuing = continuing && (static_cast<std::uint8_t>(s[i]) & 0xC0) == 0x80;
            if (continuing) return 0;
        }
        std::size_t i = 0;
        add_typed(out, cp866::next_utf8(s, i));
        return i;
    }
    if (s[0] != kEsc) {
        add_key(out, byte_key(first));
        return 1;
    }
    if (s.size() == 1) {
        if (!timed_out) return 0;
        add_key(out, key::Esc);
        return 1;
    }
    if (s[1] == '[' || s[1] == 'O') {
        Sequence seq;
        std::size_t length = 0;
        bool console_f_key = s[1] == '[' && s.size() > 2 && s[2] == '[';  // ESC [ [ A
        Scan scan = console_f_key ? (s.size() > 3 ? Scan::complete : Scan::incomplete)
                                  : scan_sequence(s, 2, seq, length);
        if (scan == Scan::incomplete) {
            if (!timed_out) return 0;
            std::optional<key::Code> alt = s.size() == 2 ? alt_key(s[1]) : std::nullopt;
            add_key(out, alt.value_or(key::Esc));
            return alt ? 2 : 1;
        }
        if (scan == Scan::malformed) return 2 + length;
        if (console_f_key) {
            if (s[3] >= 'A' && s[3] <= 'E') add_key(out, key::f(s[3] - 'A' + 1));
            return 4;
        }
        if (s[1] == 'O') {
            if (std::optional<key::Code> k = final_key(seq.final))
                add_key(out, *k, seq.modifiers(0));
        } else {
            control_sequence(seq, out);
        }
        return 2 + length;
    }
    if (std::optional<key::Code> alt = alt_key(s[1])) {
        add_key(out, *alt);
        return 2;
    }
    add_key(out, key::Esc);
    return 1;
}

}  // namespace

Decoded decode(std::string_view bytes, std::chrono::milliseconds idle) {
    Decoded out;
    bool timed_out = idle >= kEscTimeout;
    while (out.consumed < bytes.size()) {
        std::size_t used = decode_one(bytes.substr(out.consumed), timed_out, out);
        if (used == 0) break;
        out.consumed += used;
    }
    return out;
}

}  // namespace gtd::screen
