#pragma once
// ASCII text as bytes and back, for tables of cases over decimal text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gtd::test {

inline std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::string text(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace gtd::test
