#pragma once
// Byte vectors from test literals (ASCII, or cp866 arrays from "..."_cp).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gtd::formats::test {

inline std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::vector<std::uint8_t> bytes(std::span<const std::uint8_t> text) {
    return {text.begin(), text.end()};
}

}  // namespace gtd::formats::test
