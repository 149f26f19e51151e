#pragma once
// The bitmap font the printed fonts are made from: the 8 x 16 Linux console fonts of Debian's
// fonty-rg package, read through their Unicode tables into code page 866 order.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "mkroot/diagnostic.hpp"

namespace gtd::mkroot {

inline constexpr int kConsoleGlyphRows = 16;
// Row r of a glyph: bit 7 is the leftmost of its 8 columns.
using ConsoleGlyph = std::array<std::uint8_t, kConsoleGlyphRows>;
using ConsoleFont = std::array<ConsoleGlyph, 256>;  // by code page 866 byte

// The folder of the console fonts: $GTD_CONSOLE_FONTS, else /usr/share/consolefonts.
std::filesystem::path console_font_folder();

// Code page 866 glyphs from the fonts of the folder; characters no font has are drawn with a
// near one (mixed single and double frame corners with their double forms), or why not when the
// fonts are missing or malformed.
[[nodiscard]] Built<ConsoleFont> read_console_font(const std::filesystem::path& folder);

}  // namespace gtd::mkroot
