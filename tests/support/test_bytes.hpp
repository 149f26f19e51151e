#pragma once
// Bytes from test literals and back: ASCII text, code page 866 from UTF-8, copies of spans.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/cp866.hpp"

namespace gtd::test {

using Bytes = std::vector<std::uint8_t>;

// The characters of an ASCII text (or of any bytes written as a string literal).
inline Bytes bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

inline Bytes bytes(std::span<const std::uint8_t> b) {
    return {b.begin(), b.end()};
}

inline std::string text(std::span<const std::uint8_t> b) {
    return {b.begin(), b.end()};
}

// Code page 866 bytes of a UTF-8 text, blank-padded to width (0: as long as the text).
inline Bytes cp(std::string_view utf8, std::size_t width = 0) {
    Bytes b = cp866::encode(utf8);
    if (width > b.size()) b.resize(width, ' ');
    return b;
}

}  // namespace gtd::test
