/*
 * Converts whole strings between UTF-8 and code page 866 by running the header's one-character
 * functions in a loop.
 */
#include "platform/text/cp866.hpp"

namespace gtd::cp866 {

std::vector<std::uint8_t> encode(std::string_view utf8) {
    std::vector<std::uint8_t> out;
    out.reserve(utf8.size());
    // next_utf8 advances i by at least one byte even on malformed input, so the loop ends. Its
    // U+FFFD is not in the code page and becomes '?'.
    for (std::size_t i = 0; i < utf8.size();)
        out.push_back(from_unicode(next_utf8(utf8, i)).value_or('?'));
    return out;
}

std::vector<std::uint8_t> encode_typed(std::string_view utf8) {
    std::vector<std::uint8_t> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) out.push_back(typed(next_utf8(utf8, i)));
    return out;
}

std::string encode_string(std::string_view utf8) {
    std::vector<std::uint8_t> bytes = encode(utf8);
    return std::string(bytes.begin(), bytes.end());
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // Two-byte form: U+0410 gives 0xC0 | 10h = D0h, then 0x80 | 10h = 90h.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string decode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) append_utf8(out, to_unicode(b));
    return out;
}

std::string decode(std::string_view bytes) {
    return decode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size()));
}

std::string decode_glyphs(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Each glyph lies below U+10000 and so takes at most three bytes; the string never has to grow
    // past this.
    out.reserve(bytes.size() * 3);
    for (std::uint8_t b : bytes) append_utf8(out, to_glyph(b));
    return out;
}

}  // namespace gtd::cp866
