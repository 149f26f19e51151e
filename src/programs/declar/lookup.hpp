#pragma once
// Dictionary lookups of the form: F2 on a dictionary field offers the dictionary's records in
// the host's chooser, and a field left with a typed key takes the rest of the record whose key
// equals it. Either way the record is copied into the boxes by the field's copy list.
#include <span>
#include <string_view>

#include "formats/copy_lists.hpp"
#include "formats/dictionary_format.hpp"
#include "programs/declar/form_editor.hpp"

namespace gtd::editor {

// The fee kinds of box 47а offered for the declaration's type, written afresh for each choice.
inline constexpr std::string_view kFeeKindsPath = "dat\\tmpbase.dat";

// F2 on a dictionary field: the chosen record copied, a Tab queued so the cursor moves on, and
// the screen shown again. A dictionary that cannot be opened, or a cancelled choice, changes
// nothing.
void choose_from_dictionary(FormEditor& editor, const formats::FieldDescriptor& field);

// A dictionary field left not blank: the first live record whose key (the copy list's first
// field) equals the field's text over its width is copied. true when one was.
bool look_up_typed_key(FormEditor& editor, const formats::FieldDescriptor& field);

// The dictionary a field looks up: its own, or for boxes 2 and 8 the one of the type's class.
std::string_view dictionary_of(const FormEditor& editor, const formats::FieldDescriptor& field);

// A record (status byte, then the fields) copied into the declaration by the list's entries;
// fields the record lacks copy nothing.
void copy_record(const formats::DictionaryHeader& dictionary, std::span<const std::uint8_t> record,
                 std::span<const CopyEntry> entries, formats::HeaderRecord& header,
                 formats::GoodsItemRecord& goods_item);

// Whether a record of dat\dnalg.dat is a fee of the declaration's type: its characters 1-3, 5
// and 7-9 are the three parts of box 1.
bool fee_of_type(std::span<const std::uint8_t> record, const formats::HeaderRecord& header);

}  // namespace gtd::editor
