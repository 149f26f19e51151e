/*
 * Rasterises one 24-row strip of a page in memory and turns it into printer escape sequences.
 * Lines and glyphs are merged by OR into the same dot columns, so their order is free, but the
 * caller has to clear the band before the next strip. Page rows become band rows by subtracting
 * the strip's top, and what falls outside is clipped here. The writers append to the caller's
 * buffer and leave the print head at the left margin for the paper advance.
 */
#include "printing/graphic_band.hpp"

#include <algorithm>

namespace gtd::output {

namespace {

constexpr std::uint8_t kEsc = 0x1B, kCr = 0x0D;
// In dots of the two bit-image densities: 180 / 10 = 18 and 240 / 10 = 24.
constexpr int kSpaceColumns24 = 18, kSpaceColumns9 = 24;  // a blank at 10 per inch
constexpr int kPasses9 = 3, kAdvance24 = 24, kAdvance9 = 21;

// Low byte first, as ESC/P wants it: 300 columns become 0x2C, 0x01.
void put_count(std::vector<std::uint8_t>& out, int n) {
    out.push_back(static_cast<std::uint8_t>(n & 0xFF));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
}

bool column_empty(const Band& band, int c) {
    const std::uint8_t* b = band.column(c);
    return (b[0] | b[1] | b[2]) == 0;
}

// Pass k of a 9-pin band: rows k, k+3, ..., k+21 as one byte, row k in bit 7.
std::uint8_t pass_byte(const Band& band, int c, int k) {
    std::uint8_t byte = 0;
    // Pin 7 of pass 2 reaches row 2 + 21 = 23, so three passes cover the 24 rows without overlap.
    for (int pin = 0; pin < 8; ++pin)
        if (band.dot(c, k + pin * kPasses9)) byte |= static_cast<std::uint8_t>(0x80 >> pin);
    return byte;
}

}  // namespace

void Band::set(int column, int row) {
    if (column < 0 || column >= columns_ || row < 0 || row >= kBandRows) return;
    dots_[static_cast<std::size_t>(column) * 3 + static_cast<std::size_t>(row / 8)] |=
        static_cast<std::uint8_t>(0x80 >> (row % 8));
}

bool Band::dot(int column, int row) const {
    if (column < 0 || column >= columns_ || row < 0 || row >= kBandRows) return false;
    return dots_[static_cast<std::size_t>(column) * 3 + static_cast<std::size_t>(row / 8)] &
           (0x80 >> (row % 8));
}

void Band::draw_lines(const std::vector<PageLine>& lines, int top) {
    for (const auto& l : lines) {
        if (l.y1 == l.y2) {
            if (l.y1 < top || l.y1 >= top + kBandRows) continue;
            const int from = std::max(0, std::min<int>(l.x1, l.x2));
            const int to = std::min(columns_ - 1, std::max<int>(l.x1, l.x2));
            for (int x = from; x <= to; ++x) set(x, l.y1 - top);
        } else if (l.x1 == l.x2) {
            // A line wholly above or below the band gives from > to and draws nothing; set()
            // checks the column.
            const int from = std::max<int>(std::min(l.y1, l.y2), top);
            const int to = std::min<int>(std::max(l.y1, l.y2), top + kBandRows - 1);
            for (int y = from; y <= to; ++y) set(l.x1, y - top);
        }
    }
}

void Band::draw_text(const GraphicFont& font, int x, int y, ByteSpan text, int top,
                     const std::function<std::uint8_t(std::uint8_t)>& upper) {
    // Past this test the shift lies within -23..23, which keeps the 32-bit shifts below defined.
    if (y <= top - kBandRows || y >= top + kBandRows) return;
    const int shift = y - top;  // the glyph's top row in the band
    for (std::uint8_t ch : text) {
        if (x >= columns_) return;
        if (ch == ' ') {
            x += font.space_width();
            continue;
        }
        const auto glyph = font.columns(upper(ch));
        const int width = static_cast<int>(glyph.size()) / kColumnBytes;
        // Each glyph column is 24 dots like a band column: moved down by the shift as one
        // 24-bit word (dots moved out of the band dropped) and merged in.
        for (int c = 0; c < width; ++c) {
            const int column = x + c;
            if (column < 0 || column >= columns_) continue;
            const std::uint8_t* g = &glyph[static_cast<std::size_t>(c * kColumnBytes)];
            const std::uint32_t dots = std::uint32_t{g[0]} << 16 | std::uint32_t{g[1]} << 8 | g[2];
            // With y = 100 and top = 96 the glyph moves down 4 rows; in the next band, top = 120,
            // the shift of -20 lifts it so that its last 4 rows show.
            const std::uint32_t moved = (shift >= 0 ? dots >> shift : dots << -shift) & 0xFFFFFFu;
            std::uint8_t* out = &dots_[static_cast<std::size_t>(column) * 3];
            out[0] |= static_cast<std::uint8_t>(moved >> 16);
            out[1] |= static_cast<std::uint8_t>(moved >> 8);
            out[2] |= static_cast<std::uint8_t>(moved);
        }
        x += width;
    }
}

void write_band_24_pin(const Band& band, std::vector<std::uint8_t>& out) {
    int last = band.columns() - 1;
    while (last >= 0 && column_empty(band, last)) --last;
    // Leaving here on an empty band also guarantees that the search for the first used column
    // ends.
    if (last < 0) return;
    int first = 0;
    while (column_empty(band, first)) ++first;
    // First dot at column 40: two blanks cover 36 columns, and the graphics start at column 36.
    const int spaces = first / kSpaceColumns24, skipped = spaces * kSpaceColumns24;
    out.insert(out.end(), static_cast<std::size_t>(spaces), ' ');
    out.insert(out.end(), {kEsc, '*', 39});
    put_count(out, last + 1 - skipped);
    for (int c = skipped; c <= last; ++c) out.insert(out.end(), band.column(c), band.column(c) + 3);
    out.push_back(kCr);
}

void write_band_9_pin(const Band& band, std::vector<std::uint8_t>& out) {
    bool any = false;
    for (int c = 0; c < band.columns() && !any; ++c) any = !column_empty(band, c);
    if (!any) {
        // An empty band still makes the three small steps, since write_band_advance counts on them
        // for the full band height.
        for (int k = 0; k < kPasses9; ++k) out.insert(out.end(), {kEsc, 'J', 1});
        return;
    }
    for (int k = 0; k < kPasses9; ++k) {
        int first = 0;
        while (first < band.columns() && pass_byte(band, first, k) == 0) ++first;
        if (first < band.columns()) {
            const int spaces = first / kSpaceColumns9, skipped = spaces * kSpaceColumns9;
            out.insert(out.end(), static_cast<std::size_t>(spaces), ' ');
            out.insert(out.end(), {kEsc, 'Z'});
            // The count must equal the bytes that follow, or the printer would take commands for
            // dots.
            put_count(out, band.columns() - skipped);
            for (int c = skipped; c < band.columns(); ++c) out.push_back(pass_byte(band, c, k));
        }
        out.insert(out.end(), {kCr, kEsc, 'J', 1});
    }
}

void write_band_advance(bool pins24, std::vector<std::uint8_t>& out) {
    out.insert(out.end(), {kEsc, 'J', static_cast<std::uint8_t>(pins24 ? kAdvance24 : kAdvance9)});
}

}  // namespace gtd::output
