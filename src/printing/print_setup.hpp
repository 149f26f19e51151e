#pragma once
// What one print command works with: the set of sheets chosen for printing and the printer as
// the host's printer block and the print parameters describe it. Both are made anew for every
// command, so a change of the printer or the parameters holds from the next print on.
#include <array>
#include <cstdint>

#include "hostapi/host.hpp"
#include "kit/printer_block.hpp"

namespace gtd::output {

// Sheet 1 is the main sheet, sheet 2 the first additional sheet, and so on, up to 128.
class SheetSelection {
  public:
    static constexpr unsigned kSheets = 128;

    void clear() { bits_.fill(0); }
    void select_all() { bits_.fill(0xFF); }
    // A number above 128 (or 0) selects nothing.
    void select(unsigned sheet);
    bool selected(unsigned sheet) const;
    bool empty() const;

  private:
    std::array<std::uint8_t, kSheets / 8> bits_{};
};

// The main sheet carries goods item 1, every additional sheet three more.
constexpr unsigned sheet_of_goods_item(unsigned item) {
    return (item + 1) / 3 + 1;
}
// Position 0-2 of goods item 2 and above on its additional sheet.
constexpr unsigned slot_of_goods_item(unsigned item) {
    return (item + 1) % 3;
}

// The bits of the printer block's low byte.
namespace printer_bit = common::printer_bit;

// Printer kinds: 0/2 9-pin, 4/6 24-pin, 8/10 laser; the +2 kinds print the Ukrainian form.
namespace printer_kind {
inline constexpr std::uint8_t pins9 = 0, pins24 = 4, laser = 8, ukrainian = 2;
}

struct PrinterSetup {
    std::uint8_t kind = 0;
    bool overprint = false;  // data only, for pre-printed forms
    bool graphic = false;    // raster printing of the form (dot-matrix only)
    // graphic resolution in dots per inch and the page in bands of 24 dot rows
    std::uint16_t dots_across = 240, dots_down = 216, bands = 100, columns = 1920;
    std::uint8_t line_spacing = 24;     // one ninth of an inch in the printer's vertical units
    std::uint8_t top_offset = 0;        // vertical units, for the overprint forms
    bool net_weight = false;            // the net weight goes into box 31's weight line
    bool position_corrections = false;  // dat\grahint.dat is applied to the graphic pages

    bool laser() const { return (kind & ~printer_kind::ukrainian) == printer_kind::laser; }
    bool pins24() const { return (kind & ~printer_kind::ukrainian) == printer_kind::pins24; }
    bool ukrainian() const { return (kind & printer_kind::ukrainian) != 0; }
    // The third digit of the laser download files: "1" for the Ukrainian form.
    std::uint8_t download_digit() const { return ukrainian() ? '1' : '0'; }
};

// The print parameters taken from cnf\prnpar.cnf.
struct PrintParameters {
    std::uint8_t top_offset_mm = 0;      // entry 5, its second and third character
    bool corrections = false;            // entry 7 starting with a blank
    std::uint8_t net_weight_letter = 0;  // entry 8's first character, upper case
};

// Millimetres in the printer's vertical units: 216 per inch on a 9-pin printer, else 180.
std::uint8_t top_offset_units(unsigned millimetres, std::uint8_t kind);

// The printer from the printer block and the parameters.
PrinterSetup derive_printer(common::PrinterBlock block, const PrintParameters& parameters);

}  // namespace gtd::output
