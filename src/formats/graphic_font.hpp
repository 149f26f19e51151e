#pragma once
// The fonts of the graphic forms: dat\base9.dat (large, the data) and dat\base10.dat (small,
// the labels), scrambled. Each holds a glyph for every character from 20h on: a 16-bit width
// in dot columns, then that many columns of 3 bytes, 24 dots each, the top dot in bit 7 of
// the first byte.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dos/files.hpp"

namespace gtd::output {

struct GraphicFontKind {
    std::string_view path;
    std::size_t file_size, glyph_size;
};
inline constexpr GraphicFontKind kLargeFont{"dat\\base9.dat", 36000, 158};
inline constexpr GraphicFontKind kSmallFont{"dat\\base10.dat", 12000, 50};
inline constexpr std::uint8_t kFirstGlyph = 0x20;
inline constexpr std::size_t kGlyphCount = 256 - kFirstGlyph;
inline constexpr int kColumnBytes = 3;

class GraphicFont {
  public:
    // The plain bytes of a font file; glyph widths are kept inside the glyph size.
    GraphicFont(GraphicFontKind kind, std::vector<std::uint8_t> plain);
    // Columns of the glyph of a character (none below 20h).
    std::span<const std::uint8_t> columns(std::uint8_t ch) const;
    int width(std::uint8_t ch) const { return static_cast<int>(columns(ch).size() / kColumnBytes); }
    int space_width() const { return width(' '); }

  private:
    GraphicFontKind kind_;
    std::vector<std::uint8_t> plain_;
};

// The font read and descrambled, or nullopt when its file is missing or short.
std::optional<GraphicFont> read_graphic_font(dos::Files& files, GraphicFontKind kind);

}  // namespace gtd::output
