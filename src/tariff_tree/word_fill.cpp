/*
 * Refills a description by walking its words across all source lines and adding them to one
 * growing line, which is moved to the result when full. With width 10, "alpha beta gamma" gives
 * "alpha beta" and "gamma".
 */
#include "tariff_tree/word_fill.hpp"

#include <algorithm>

namespace gtd::tariff {

namespace {

constexpr std::uint8_t kBlank = ' ';

}  // namespace

formats::DescriptionLines fill_words(const formats::DescriptionLines& lines, std::size_t width) {
    formats::DescriptionLines filled;
    if (width == 0) return filled;
    std::vector<std::uint8_t> line;
    auto end_line = [&] {
        filled.push_back(std::move(line));
        line.clear();
    };
    for (const auto& source : lines) {
        for (auto at = source.begin(); at != source.end();) {
            at = std::find_if(at, source.end(), [](std::uint8_t c) { return c != kBlank; });
            const auto word_end = std::find(at, source.end(), kBlank);
            for (auto word = at; word != word_end;) {
                const auto size = static_cast<std::size_t>(word_end - word);
                const std::size_t room = line.empty() ? width : width - line.size() - 1;
                // A line within one character of the width has no room for a blank and a letter.
                // Testing this first also matters because room would wrap around on a full line.
                if (line.size() + 1 >= width || (size > room && !line.empty())) {
                    end_line();
                    continue;
                }
                if (!line.empty()) line.push_back(kBlank);
                // Only a word on an empty line can be cut: at width 5, "abcdefg" gives "abcde",
                // and "fg" opens the next line.
                const auto taken = std::min(size, room);
                line.insert(line.end(), word, word + static_cast<std::ptrdiff_t>(taken));
                word += static_cast<std::ptrdiff_t>(taken);
            }
            at = word_end;
        }
    }
    if (!line.empty()) end_line();
    return filled;
}

}  // namespace gtd::tariff
