#pragma once
// Copy lists of the dictionary fields: which characters of a chosen (or looked-up) dictionary
// record go into which boxes of the declaration. One table serves the form editor's lookups
// and the installation builder's check that the shipped dictionaries fit the boxes.
#include <cstdint>
#include <span>

#include "formats/declaration_form.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"

namespace gtd::editor {

// One entry: `count` characters from the start of dictionary field `field` (from 1) into the
// record from `offset` on. An answer entry copies nothing: bit `answer_bit` of the byte at
// `offset` is set when the field answers yes (first character "Д" in either case), cleared
// otherwise. `width` and `lines` describe the target field, for the checks of the table.
struct CopyEntry {
    std::uint16_t count = 0;
    std::uint8_t field = 0;
    formats::RecordKind record = formats::RecordKind::header;
    std::uint16_t offset = 0;
    std::uint16_t width = 0;
    std::uint8_t lines = 1;
    std::uint8_t answer_bit = 0;  // a mask; 0: the characters are copied

    constexpr bool is_answer() const { return answer_bit != 0; }
};

// The entries of a list in order; the first entry's field is the key the automatic lookup
// compares with the typed field. Boxes 2 and 8 follow the type's class like their
// dictionaries (formats::partner_dictionary). Empty for formats::CopyList::none.
std::span<const CopyEntry> copy_entries(formats::CopyList list, std::uint8_t type_class);

// Whether a dictionary text answers yes.
bool answers_yes(std::span<const std::uint8_t> text);

}  // namespace gtd::editor
