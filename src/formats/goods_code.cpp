/*
 * Converts goods codes between plain text, packed bytes and the display form with points. Text is
 * read through char_at, which turns missing characters into blanks, so short input needs no
 * separate handling. The two position tables tie the display functions together: both directions
 * use the same nine places, and the group ends decide how much of a partial code is shown.
 */
#include "formats/goods_code.hpp"
#include "platform/text/digits.hpp"

#include <algorithm>

namespace gtd::formats {

namespace {

std::uint8_t char_at(std::span<const std::uint8_t> text, std::size_t i) {
    return i < text.size() ? text[i] : ' ';
}

// Display position of each of the 9 code characters.
constexpr std::array<std::size_t, kCodeDigits> kDisplayPositions = {0, 1, 3, 4, 6, 7, 9, 10, 11};
// Code characters at which a display group ends.
constexpr std::array<std::size_t, 4> kGroupEnds = {2, 4, 6, 9};

using text::is_digit;

}  // namespace

PackedCode pack_code(std::span<const std::uint8_t> code) {
    PackedCode packed{};
    for (std::size_t i = 0; i < kPackedCodeSize; ++i) {
        // The first character goes to the low nibble: "84" gives 8 + 16 * 4 = 48h. A blank becomes
        // F0h, which adds nothing as the second character, so "8 " packs like "80"; two blanks
        // give F0h.
        const auto low = static_cast<std::uint8_t>(char_at(code, 2 * i) - '0');
        const auto high = static_cast<std::uint8_t>(char_at(code, 2 * i + 1) - '0');
        packed[i] = static_cast<std::uint8_t>(low + 16 * high);
    }
    packed[kPackedCodeSize - 1] &= 0x0F;
    return packed;
}

std::array<std::uint8_t, kUnpackedCodeSize> unpack_code(std::span<const std::uint8_t, 5> packed) {
    std::array<std::uint8_t, kUnpackedCodeSize> code{};
    for (std::size_t i = 0; i < kPackedCodeSize; ++i) {
        // Blanks do not come back as blanks: a packed F0h unpacks to "0?", since nibble 15 lands
        // on the character after "9" by six.
        code[2 * i] = static_cast<std::uint8_t>((packed[i] & 0x0F) + '0');
        code[2 * i + 1] = static_cast<std::uint8_t>((packed[i] >> 4) + '0');
    }
    code[kUnpackedCodeSize - 1] = '0';
    return code;
}

std::uint16_t pack_heading(std::span<const std::uint8_t> code) {
    // "8471" packs to 48h, 17h and so gives the word 1748h.
    const PackedCode packed = pack_code(code.first(std::min(code.size(), kHeadingDigits)));
    return static_cast<std::uint16_t>(packed[0] | packed[1] << 8);
}

DisplayCode display_code(std::span<const std::uint8_t> code, bool up_to_last_group) {
    DisplayCode display;
    // The nine characters overwrite all places but 2, 5 and 8, which keep their points.
    display.fill('.');
    for (std::size_t i = 0; i < kCodeDigits; ++i) display[kDisplayPositions[i]] = char_at(code, i);
    if (!up_to_last_group) return display;
    // One past the last non-blank, so blanks inside the code do not end it.
    std::size_t last_used = 0;
    for (std::size_t i = 0; i < kCodeDigits; ++i)
        if (char_at(code, i) != ' ') last_used = i + 1;
    std::size_t kept = 0;
    // For "847" last_used is 3 and the first group end to reach it is 4; character 3 stands at
    // display place 4, so five places stay, "84.7 ", and the rest is blanked. A blank code keeps
    // none.
    for (std::size_t end : kGroupEnds)
        if (end >= last_used) {
            kept = last_used == 0 ? 0 : end;
            break;
        }
    const std::size_t visible = kept == 0 ? 0 : kDisplayPositions[kept - 1] + 1;
    std::fill(display.begin() + static_cast<std::ptrdiff_t>(visible), display.end(), ' ');
    return display;
}

std::array<std::uint8_t, kCodeDigits> code_of_display(std::span<const std::uint8_t> display) {
    std::array<std::uint8_t, kCodeDigits> code{};
    for (std::size_t i = 0; i < kCodeDigits; ++i) code[i] = char_at(display, kDisplayPositions[i]);
    return code;
}

std::size_t code_digit_count(std::span<const std::uint8_t> code) {
    std::size_t n = 0;
    while (n < kCodeDigits && is_digit(char_at(code, n))) ++n;
    return n;
}

}  // namespace gtd::formats
