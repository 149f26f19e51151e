#pragma once
// Code page 866: the byte form of every text inside the suite. Unicode appears only at the
// edges (terminal, headless dumps, data sources, key scripts).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gtd::cp866 {

// Unicode of bytes 80h-FFh (the same in both tables).
inline constexpr std::array<char32_t, 128> kHighHalf = {
    U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З',      U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О',
    U'П', U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц',      U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э',
    U'Ю', U'Я', U'а', U'б', U'в', U'г', U'д', U'е',      U'ж', U'з', U'и', U'й', U'к', U'л', U'м',
    U'н', U'о', U'п', U'░', U'▒', U'▓', U'│', U'┤',      U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',
    U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',      U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩',
    U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',      U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘',
    U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'р', U'с',      U'т', U'у', U'ф', U'х', U'ц', U'ч', U'ш',
    U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я', U'Ё',      U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў',
    U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0',
};

// PC glyphs of the control bytes 00h-1Fh, shown on screen instead of the controls.
inline constexpr std::array<char32_t, 32> kControlGlyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

// Text table: control bytes stay control bytes.
constexpr char32_t to_unicode(std::uint8_t b) {
    return b < 0x80 ? char32_t{b} : kHighHalf[b - 0x80];
}

// Screen glyph table: 00h-1Fh and 7Fh as the PC glyphs.
constexpr char32_t to_glyph(std::uint8_t b) {
    if (b < 0x20) return kControlGlyphs[b];
    if (b == 0x7F) return U'⌂';
    return to_unicode(b);
}

// Reverse of the text table; nullopt for characters code page 866 lacks.
constexpr std::optional<std::uint8_t> from_unicode(char32_t c) {
    if (c < 0x80) return static_cast<std::uint8_t>(c);
    for (std::size_t i = 0; i < kHighHalf.size(); ++i)
        if (kHighHalf[i] == c) return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

// What a typed (or pasted) character becomes: the code page's own byte; the Ukrainian letters it
// lacks as Ukrainian typists wrote them in it (і І as the Latin i I, ґ Ґ as г Г); '?' otherwise.
constexpr std::uint8_t typed(char32_t c) {
    constexpr std::pair<char32_t, char32_t> kStandIns[] = {
        {U'і', U'i'}, {U'І', U'I'}, {U'ґ', U'г'}, {U'Ґ', U'Г'}};
    for (auto [lacking, written] : kStandIns)
        if (c == lacking) c = written;
    return from_unicode(c).value_or('?');
}

// Decodes one UTF-8 sequence at s[i], advancing i; malformed bytes give U+FFFD.
constexpr char32_t next_utf8(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'\uFFFD';
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return U'\uFFFD';
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

// UTF-8 to code page 866; characters it lacks become '?'.
std::vector<std::uint8_t> encode(std::string_view utf8);
// UTF-8 typed text to code page 866, each character as typed() makes it.
std::vector<std::uint8_t> encode_typed(std::string_view utf8);
std::string encode_string(std::string_view utf8);
// Code page 866 to UTF-8 through the text table (controls stay controls).
std::string decode(std::span<const std::uint8_t> bytes);
std::string decode(std::string_view bytes);
// Code page 866 to UTF-8 through the screen glyph table.
std::string decode_glyphs(std::span<const std::uint8_t> bytes);
void append_utf8(std::string& out, char32_t c);

// Case folding for case-blind comparisons: а-п→А-П, р-я→Р-Я, ё→Ё, є→Є, ї→Ї, ў→Ў, a-z→A-Z.
constexpr std::uint8_t upper(std::uint8_t b) {
    if (b >= 'a' && b <= 'z') return static_cast<std::uint8_t>(b - 0x20);
    if (b >= 0xA0 && b <= 0xAF) return static_cast<std::uint8_t>(b - 0x20);
    if (b >= 0xE0 && b <= 0xEF) return static_cast<std::uint8_t>(b - 0x50);
    if (b >= 0xF0 && b <= 0xF7 && (b & 1)) return static_cast<std::uint8_t>(b - 1);
    return b;
}

template <std::size_t N>
struct Utf8Literal {
    char text[N];
    constexpr Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
    constexpr std::size_t encoded_size() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i + 1 < N;) {
            next_utf8(std::string_view(text, N - 1), i);
            ++n;
        }
        return n;
    }
};

}  // namespace gtd::cp866

namespace gtd {

// "Сохранить"_cp: the code page 866 bytes of a UTF-8 literal, one byte per character, so widths
// in source match widths on screen. No terminating zero.
template <cp866::Utf8Literal L>
constexpr auto operator""_cp() {
    constexpr std::size_t n = L.encoded_size();
    std::array<std::uint8_t, n> out{};
    std::string_view s(L.text, sizeof(L.text) - 1);
    std::size_t i = 0;
    for (std::size_t k = 0; k < n; ++k) {
        char32_t c = cp866::next_utf8(s, i);
        auto b = cp866::from_unicode(c);
        if (!b) throw "character outside code page 866";  // compile-time error in constexpr use
        out[k] = *b;
    }
    return out;
}

// View of a _cp array (or any byte array) as a byte span.
template <std::size_t N>
constexpr std::span<const std::uint8_t> bytes_of(const std::array<std::uint8_t, N>& a) {
    return {a.data(), N};
}

}  // namespace gtd
