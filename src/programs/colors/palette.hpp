#pragma once
// colors, job 3: the sixteen screen colours. Each of the adapter's sixteen palette registers
// selects one of its 64 colour registers, each colour register holds red, green and blue of 0
// to 63; the operator changes both, and saves them as dat\vga.pal and dat\ega.pal.
#include <array>
#include <cstddef>
#include <cstdint>

#include "hostapi/host.hpp"

namespace gtd::tools::colors {

inline constexpr int kColourRegisters = 64, kPaletteRegisters = 16;
inline constexpr std::uint8_t kMostComponent = 63;

struct Registers {
    // Red, green and blue of each colour register.
    std::array<std::array<std::uint8_t, 3>, kColourRegisters> colour{};
    // The sixteen palette registers, then the border colour.
    std::array<std::uint8_t, kPaletteRegisters + 1> palette{};
};

// The adapter's registers after a mode set: colour register n is the colour of bits
// 0-2 (blue, green, red at two thirds) and 3-5 (the same at one third); palette registers
// 00h-05h, 14h, 07h, 38h-3Fh and a black border.
Registers standard_registers();

// dat\vga.pal: the 64 colour registers, red, green and blue each (192 bytes).
std::array<std::uint8_t, kColourRegisters * 3> vga_file(const Registers& r);

void run_screen_palette(Host& host);

}  // namespace gtd::tools::colors
