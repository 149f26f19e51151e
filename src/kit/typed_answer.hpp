#pragma once
// A small framed, shadowed window that asks for one typed value: the prompt one row and two
// columns inside its corner, the field right after it. Enter takes what is typed, Esc closes
// the window without it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "hostapi/host.hpp"

namespace gtd::common {

// `typed` is blanked and edited; false when the operator closed the window.
bool edit_typed_answer(Host& host, Rect window, std::uint8_t colour, ByteSpan prompt,
                       std::span<std::uint8_t> typed);

template <std::size_t Width>
std::optional<std::array<std::uint8_t, Width>> ask_typed_answer(Host& host, Rect window,
                                                                std::uint8_t colour,
                                                                ByteSpan prompt) {
    std::array<std::uint8_t, Width> typed;
    if (!edit_typed_answer(host, window, colour, prompt, typed)) return std::nullopt;
    return typed;
}

}  // namespace gtd::common
