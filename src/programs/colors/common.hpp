#pragma once
// What both jobs of colors share: the names of the sixteen colours, the host's colour groups
// it calls, and reading and writing its files.
#include <array>
#include <cstdint>
#include <string_view>

#include "hostapi/host.hpp"

namespace gtd::tools::colors {

inline constexpr std::size_t kNameWidth = 16;
using ColourName = std::array<std::uint8_t, kNameWidth>;

// A colour's name blank-padded to its 16 characters.
template <std::size_t N>
constexpr ColourName padded(const std::array<std::uint8_t, N>& text) {
    static_assert(N <= kNameWidth);
    ColourName name{};
    name.fill(' ');
    for (std::size_t i = 0; i < N; ++i) name[i] = text[i];
    return name;
}

// By colour number, 0-15.
inline constexpr std::array<ColourName, 16> kColourNames = {
    padded("черный"_cp),         padded("синий"_cp),
    padded("зеленый"_cp),        padded("голубой"_cp),
    padded("красный"_cp),        padded("пурпурный"_cp),
    padded("коричневый"_cp),     padded("светло-серый"_cp),
    padded("темно-серый"_cp),    padded("светло-синий"_cp),
    padded("светло-зеленый"_cp), padded("светло-голубой"_cp),
    padded("светло-красный"_cp), padded("светло-пурпурный"_cp),
    padded("желтый"_cp),         padded("белый"_cp),
};

// Host function 07h: AX = 1 puts the host's own screen palette back, AX = 2 has the host take
// the colour files again, AX = 4 gives a window element's colour.
inline constexpr std::uint16_t kHostPalette = 1, kTakeColours = 2, kWindowGroup = 4;

// The two decimal digits of a number 0-99.
inline std::array<std::uint8_t, 2> two_digits(int n) {
    return {static_cast<std::uint8_t>('0' + n / 10 % 10), static_cast<std::uint8_t>('0' + n % 10)};
}

// Reads up to buffer.size() bytes of a file into buffer: the count read, 0 when the file is
// missing or unreadable (what the buffer held stays).
std::size_t read_start(Host& host, std::string_view dos_path, MutableBytes buffer);
// The file replaced by these bytes; when that fails the operator is told and the stored file
// stays. False then.
bool save_file(Host& host, std::string_view dos_path, ByteSpan bytes);

}  // namespace gtd::tools::colors
