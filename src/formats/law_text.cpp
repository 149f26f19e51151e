/*
 * Builds act file paths and converts between text lines and the fixed line layout of an act.
 * law_line expects bytes already descrambled, while stored_law_text returns them scrambled.
 */
#include "formats/law_text.hpp"

#include <algorithm>

#include "formats/scramble.hpp"

namespace gtd::formats {

std::string law_file_path(int act) {
    std::string path(kLawPathTemplate);
    const std::size_t digits_end = path.rfind('.');
    // Digits are filled from the units leftwards, ending just before the point: act 27 gives
    // law00027.dat.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kLawNumberDigits); ++i) {
        path[digits_end - 1 - i] = static_cast<char>('0' + act % 10);
        act /= 10;
    }
    return path;
}

LawLine law_line(std::span<const std::uint8_t> plain, std::size_t index) {
    LawLine line;
    line.fill(' ');
    // The + 1 admits a part line at the end: of 70 bytes, index 1 starts at 68 and holds 2
    // characters, index 2 is blank.
    if (index >= plain.size() / kLawLineSize + 1) return line;
    const std::size_t start = index * kLawLineSize;
    const std::size_t held = std::min(kLawLineWidth, plain.size() - start);
    std::copy_n(plain.begin() + static_cast<std::ptrdiff_t>(start), held, line.begin());
    return line;
}

std::vector<std::uint8_t> stored_law_text(std::span<const std::vector<std::uint8_t>> lines) {
    std::vector<std::uint8_t> text;
    text.reserve(lines.size() * kLawLineSize);
    for (const auto& line : lines) {
        const std::size_t held = std::min(kLawLineWidth, line.size());
        text.insert(text.end(), line.begin(), line.begin() + static_cast<std::ptrdiff_t>(held));
        text.insert(text.end(), kLawLineWidth - held, ' ');
        text.push_back('\r');
        text.push_back('\n');
    }
    scramble(text);
    return text;
}

}  // namespace gtd::formats
