#pragma once
// The texts a printed form shows that no record field holds as printed: box 3's sheet
// fields, the party block of the additional sheets, box 41 and box 31's weight line, the
// sheet totals, the duty code and the currency label. They live in one area that the field
// maps copy from.
#include <array>
#include <cstdint>
#include <span>

#include "formats/declaration_record.hpp"
#include "formats/form_file.hpp"
#include "hostapi/host.hpp"
#include "printing/print_setup.hpp"

namespace gtd::output {

using DerivedArea = std::array<std::uint8_t, kDerivedArea>;

// The area at the start of a print: blanks, the line-spacing value, the cross-out marks.
DerivedArea new_derived_area(const PrinterSetup& setup);
// A derived text's bytes in the area.
MutableBytes derived(DerivedArea& area, std::string_view name);

// Box 3: the sheet number (a leading zero shown as a blank) and the declaration's sheet count;
// both blank for a declaration of one goods item unless "1/1" is allowed.
void set_sheet_fields(DerivedArea& area, unsigned sheet, const formats::HeaderRecord& header,
                      std::size_t items, bool one_of_one_allowed);
// Box 2's code and first two lines, or box 8's when box 2 is empty; blanks for one item.
void set_party_block(DerivedArea& area, const formats::HeaderRecord& header, std::size_t items);
// Box 41's text and box 31's weight line of a goods item.
void set_weight_texts(DerivedArea& area, const formats::HeaderRecord& header,
                      const formats::GoodsItemRecord& item, bool net_weight,
                      bool net_weight_setting);
// "40" for declaration classes below 6, "20" for the others.
void set_duty_code(DerivedArea& area, const formats::HeaderRecord& header);
void set_currency_label(DerivedArea& area, const formats::HeaderRecord& header);
// The three totals blanked, and one goods item's first three box-47 amounts added to them.
void clear_totals(DerivedArea& area);
void add_to_totals(DerivedArea& area, const formats::GoodsItemRecord& item);

}  // namespace gtd::output
