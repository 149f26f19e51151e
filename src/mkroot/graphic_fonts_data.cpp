/*
 * Turns the 8-dot-wide console glyphs into the wider, column-ordered glyphs of the graphic fonts.
 * The bytes of a font are built plain in memory and scrambled just before writing. The large font
 * goes out before the small one, and the first failed write ends the run.
 */
#include "mkroot/graphic_fonts_data.hpp"

#include "formats/scramble.hpp"
#include "mkroot/diagnostic.hpp"

namespace gtd::mkroot {

namespace {

struct Shape {
    int rows, width;
    bool bold;
};

Shape shape_of(const output::GraphicFontKind& kind) {
    return kind.glyph_size == output::kLargeFont.glyph_size ? Shape{18, 10, true}
                                                            : Shape{16, 9, false};
}

// Columns outside 0 to 7 read as blank, so a cell wider than eight dots gets space at its right
// and the bold test may pass column -1.
bool source_dot(const ConsoleGlyph& glyph, int row, int column) {
    return column >= 0 && column < 8 && (glyph[static_cast<std::size_t>(row)] & (0x80 >> column));
}

}  // namespace

std::vector<std::uint8_t> make_graphic_font(const ConsoleFont& font, output::GraphicFontKind kind) {
    const Shape shape = shape_of(kind);
    std::vector<std::uint8_t> out(kind.file_size, 0);
    for (std::size_t g = 0; g < output::kGlyphCount; ++g) {
        const ConsoleGlyph& glyph = font[g + output::kFirstGlyph];
        const std::size_t at = g * kind.glyph_size;
        out[at] = static_cast<std::uint8_t>(shape.width);
        out[at + 1] = 0;
        for (int column = 0; column < shape.width; ++column) {
            for (int row = 0; row < shape.rows; ++row) {
                const int from = row * kConsoleGlyphRows / shape.rows;
                const bool dot = source_dot(glyph, from, column) ||
                                 (shape.bold && source_dot(glyph, from, column - 1));
                if (!dot) continue;
                // Dots run down each column, the top one in the high bit, after the two-byte glyph
                // head: row 10 of column 3 sets bit 20h of byte 2 + 3 * kColumnBytes + 1.
                out[at + 2 + static_cast<std::size_t>(column * output::kColumnBytes + row / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (row % 8));
            }
        }
    }
    return out;
}

Built<> write_graphic_fonts(dos::Files& files, const ConsoleFont& font) {
    for (const auto& kind : {output::kLargeFont, output::kSmallFont}) {
        const auto stored = formats::scrambled(make_graphic_font(font, kind));
        if (files.write_file(kind.path, stored) != dos::error::none) {
            return dos::failure("cannot write " + std::string(kind.path));
        }
    }
    return {};
}

}  // namespace gtd::mkroot
