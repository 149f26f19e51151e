/*
 * Loads a scrambled font file whole and gives out each glyph's dot columns as views into the
 * font's own bytes, valid only while the font lives unchanged.
 */
#include "formats/graphic_font.hpp"

#include <algorithm>

#include "formats/scramble.hpp"

namespace gtd::output {

GraphicFont::GraphicFont(GraphicFontKind kind, std::vector<std::uint8_t> plain)
    : kind_(kind), plain_(std::move(plain)) {
    // Short input is filled with zeros, which read as glyphs of width 0.
    plain_.resize(kind_.file_size, 0);
}

std::span<const std::uint8_t> GraphicFont::columns(std::uint8_t ch) const {
    if (ch < kFirstGlyph) return {};
    const std::size_t at = (ch - kFirstGlyph) * kind_.glyph_size;
    if (at + kind_.glyph_size > plain_.size()) return {};
    // At most 52 columns for the large font and 16 for the small, so a damaged width cannot run
    // into the next glyph.
    const std::size_t most = (kind_.glyph_size - 2) / kColumnBytes;
    const std::size_t width = std::min<std::size_t>(plain_[at] | (plain_[at + 1] << 8), most);
    return std::span<const std::uint8_t>(plain_).subspan(at + 2, width * kColumnBytes);
}

std::optional<GraphicFont> read_graphic_font(dos::Files& files, GraphicFontKind kind) {
    auto bytes = files.read_file(kind.path);
    if (!bytes.ok() || bytes.value.size() < kind.file_size) return std::nullopt;
    bytes.value.resize(kind.file_size);
    formats::descramble(bytes.value);
    return GraphicFont(kind, std::move(bytes.value));
}

}  // namespace gtd::output
