#pragma once
// The 80 x 25 colour text screen in its B800h layout: (character, attribute) pairs, row by
// row, and the cursor. Programs write it freely; backends send only what changed.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace gtd::screen {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend constexpr bool operator==(Cell, Cell) = default;
};
static_assert(sizeof(Cell) == 2);

struct Cursor {
    int column = 0, row = 0;
    bool visible = false;
    friend constexpr bool operator==(Cursor, Cursor) = default;
};

class VideoBuffer {
  public:
    VideoBuffer() { clear(); }
    Cell& at(int column, int row) { return cells_[row * kColumns + column]; }
    const Cell& at(int column, int row) const { return cells_[row * kColumns + column]; }
    std::span<Cell, kColumns * kRows> cells() { return cells_; }
    std::span<const Cell, kColumns * kRows> cells() const { return cells_; }
    // The 4000 bytes at B800h:0000: character, attribute, character, attribute ...
    std::span<std::uint8_t, 4000> bytes() {
        return std::span<std::uint8_t, 4000>(reinterpret_cast<std::uint8_t*>(cells_.data()), 4000);
    }
    void clear(std::uint8_t attr = 0x07) { cells_.fill(Cell{' ', attr}); }
    // Writes code page 866 bytes from (column, row), cut at the right edge.
    void put(int column, int row, std::span<const std::uint8_t> text, std::uint8_t attr);
    // Writes characters only, attributes untouched (the suite's copy to screen).
    void put_chars(int column, int row, std::span<const std::uint8_t> text);
    void fill(int left, int top, int right, int bottom, Cell c);  // inclusive corners

    Cursor cursor;

  private:
    std::array<Cell, kColumns * kRows> cells_{};
};

}  // namespace gtd::screen
