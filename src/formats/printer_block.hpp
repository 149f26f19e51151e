#pragma once
// The host's printer block (exchange function 9): the bits of its low byte that say what kind of
// printer stands behind the port and which form variant it prints.
#include <cstdint>

namespace gtd::common {

namespace printer_bit {
inline constexpr std::uint8_t pins24 = 0x02;        // 24-pin dot matrix (180 units per inch)
inline constexpr std::uint8_t laser = 0x04;         // laser printer driven by PCL
inline constexpr std::uint8_t graphic = 0x08;       // raster printing, unless laser
inline constexpr std::uint8_t russian_form = 0x10;  // main sheet "ТД1", additional "ТД2"
inline constexpr std::uint8_t unified_form = 0x20;  // forms "МД-2" / "МД-3", unless russian
}  // namespace printer_bit

struct PrinterBlock {
    std::uint8_t bits = 0;  // the low byte of the block's word

    constexpr bool has(std::uint8_t bit) const { return (bits & bit) != 0; }
    constexpr bool pins24() const { return has(printer_bit::pins24); }
    constexpr bool laser() const { return has(printer_bit::laser); }
    constexpr bool graphic() const { return has(printer_bit::graphic) && !laser(); }
    // A laser printer takes the Latin texts and no ESC/P spacing commands.
    constexpr bool latin() const { return laser(); }
};

}  // namespace gtd::common
