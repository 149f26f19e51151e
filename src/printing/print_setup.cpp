/*
 * Holds the sheet selection as a bit set and derives the printer setup from the printer block and
 * the print parameters.
 */
#include "printing/print_setup.hpp"

#include <algorithm>

namespace gtd::output {

namespace {
constexpr std::uint8_t kNetWeightYes = 0x84;  // "Д"
}

void SheetSelection::select(unsigned sheet) {
    if (sheet == 0 || sheet > kSheets) return;
    // Sheets count from 1 and bits from 0: sheet 10 is bit 1 of byte 1, since 9 / 8 = 1 and 9 % 8
    // = 1.
    bits_[(sheet - 1) / 8] |= static_cast<std::uint8_t>(1u << ((sheet - 1) % 8));
}

bool SheetSelection::selected(unsigned sheet) const {
    if (sheet == 0 || sheet > kSheets) return false;
    return (bits_[(sheet - 1) / 8] >> ((sheet - 1) % 8)) & 1u;
}

bool SheetSelection::empty() const {
    return std::all_of(bits_.begin(), bits_.end(), [](std::uint8_t b) { return b == 0; });
}

std::uint8_t top_offset_units(unsigned millimetres, std::uint8_t kind) {
    // Units per inch times ten, to match 254 tenths of a millimetre in whole numbers. 10 mm gives
    // 21600 / 254 = 85 on a 9-pin printer and 18000 / 254 = 70 otherwise; the fraction is dropped.
    const unsigned per_inch_tenfold =
        (kind & ~printer_kind::ukrainian) == printer_kind::pins9 ? 2160 : 1800;
    return static_cast<std::uint8_t>(millimetres * per_inch_tenfold / 254);
}

PrinterSetup derive_printer(common::PrinterBlock block, const PrintParameters& parameters) {
    PrinterSetup p;
    const bool russian = block.has(printer_bit::russian_form);
    const bool ukrainian = block.has(printer_bit::unified_form);
    if (block.pins24())
        p.kind = printer_kind::pins24;
    else if (block.laser())
        p.kind = printer_kind::laser;
    // When both form bits are set the Russian form wins; when neither is set, data alone is
    // printed.
    if (ukrainian && !russian) p.kind += printer_kind::ukrainian;
    p.overprint = !russian && !ukrainian;
    // A laser printer prints text whatever the graphic bit says.
    p.graphic = block.graphic();
    // Other printers keep the 9-pin resolution that PrinterSetup starts with.
    if (block.pins24()) {
        p.dots_across = 180, p.dots_down = 180, p.bands = 83, p.columns = 1440;
        p.line_spacing = 20;
    }
    p.top_offset = top_offset_units(parameters.top_offset_mm, p.kind);
    p.net_weight = parameters.net_weight_letter == kNetWeightYes;
    p.position_corrections = parameters.corrections;
    return p;
}

}  // namespace gtd::output
