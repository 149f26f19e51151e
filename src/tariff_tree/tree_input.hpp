#pragma once
// The small input windows of the jump and the text search: a prompt and a field, F9 "Отказ "
// and F10 "Старт " on the key line.
#include <optional>
#include <vector>

#include "hostapi/host.hpp"

namespace gtd::tariff {

struct InputWindow {
    Rect window;
    ByteSpan prompt;
    std::uint8_t width;  // of the field
    std::uint8_t colour;
};

// The field's text when Enter or F10 accepts it; nullopt for Esc, F9 or the right button.
std::optional<std::vector<std::uint8_t>> ask_input(Host& host, const InputWindow& input);

}  // namespace gtd::tariff
