/*
 * Builds the closing message as one text and formats the counts and numbers shown in it.
 */
#include "kit/done_message.hpp"

#include <string>

namespace gtd::common {

void say_done(Host& host, std::initializer_list<DoneLine> lines) {
    std::vector<std::uint8_t> text;
    for (const auto& line : lines) {
        // Each line adds at least its two blanks, so only the first finds the text empty.
        if (!text.empty()) text.push_back('\n');
        text.push_back(' ');
        text.insert(text.end(), line.words.begin(), line.words.end());
        text.insert(text.end(), line.after.begin(), line.after.end());
        text.push_back(' ');
    }
    host.message(text);
}

std::string count_text(std::size_t count) {
    return std::to_string(count);
}

std::string number_text(std::uint16_t number) {
    std::string digits = std::to_string(number);
    // Pads with zeros on the left: 42 gives 00042. A 16-bit number has at most five digits, so
    // none is cut.
    return std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

std::string numbers_text(std::uint16_t first, std::uint16_t last) {
    return first == last ? number_text(first) : number_text(first) + " - " + number_text(last);
}

}  // namespace gtd::common
