#pragma once
// One band of a graphic page: 24 dot rows across the page, 3 bytes per dot column with the
// top dot in bit 7 of the first byte; drawn from the page description and written with the
// bit-image commands of 24-pin or 9-pin printers.
#include <cstdint>
#include <functional>
#include <vector>

#include "formats/graphic_font.hpp"
#include "formats/page_description.hpp"

namespace gtd::output {

inline constexpr int kBandRows = 24;

class Band {
  public:
    explicit Band(int columns) : columns_(columns), dots_(static_cast<std::size_t>(columns) * 3) {}
    void clear() { std::fill(dots_.begin(), dots_.end(), std::uint8_t{0}); }
    void set(int column, int row);
    bool dot(int column, int row) const;
    int columns() const { return columns_; }
    // A column's three bytes.
    const std::uint8_t* column(int c) const { return &dots_[static_cast<std::size_t>(c) * 3]; }

    // The segments touching rows top..top+23.
    void draw_lines(const std::vector<PageLine>& lines, int top);
    // A text whose 24-row cell overlaps the band, left to right from its x; upper: the
    // character each one is drawn as (the 9-pin printer prints capitals).
    void draw_text(const GraphicFont& font, int x, int y, ByteSpan text, int top,
                   const std::function<std::uint8_t(std::uint8_t)>& upper);

  private:
    int columns_;
    std::vector<std::uint8_t> dots_;
};

// The band in ESC/P: ESC * 39 after the blanks of its empty start on a 24-pin printer, three
// interleaved ESC Z passes on a 9-pin one.
void write_band_24_pin(const Band& band, std::vector<std::uint8_t>& out);
void write_band_9_pin(const Band& band, std::vector<std::uint8_t>& out);
// The paper step to the next band: ESC J 24 (24/180 inch) or ESC J 21 (with the three 1/216
// steps of the passes, 24/216 inch).
void write_band_advance(bool pins24, std::vector<std::uint8_t>& out);

}  // namespace gtd::output
