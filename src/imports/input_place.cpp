/*
 * Turns a byte offset in UTF-8 text into a line and column by one scan from the start, and renders
 * such a place with its reason as a message.
 */
#include "imports/input_place.hpp"

#include <algorithm>

namespace gtd::imports {

InputPlace place_of(std::string_view text, std::size_t offset) {
    InputPlace place;
    // An offset past the end counts as the end, which keeps the scan inside the text.
    offset = std::min(offset, text.size());
    // a byte order mark takes no column
    const std::size_t start =
        text.starts_with("\xEF\xBB\xBF") ? std::min<std::size_t>(3, offset) : 0;
    for (std::size_t i = start; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((byte & 0xC0u) != 0x80u) {
            ++place.column;
        }
    }
    return place;
}

std::string describe(std::string_view file, const InputFault& fault) {
    return std::string(file) + ":" + std::to_string(fault.place.line) + ":" +
           std::to_string(fault.place.column) + ": " + fault.why;
}

}  // namespace gtd::imports
