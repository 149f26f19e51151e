#pragma once
// The field marks of the three screens as the form is edited (state and mark of every
// descriptor, from dat\graf.dat or the lists' built-in marks): which fields the operator may
// edit, and the Shift-click cycle of a mark.
#include <array>
#include <cstdint>
#include <vector>

#include "formats/declaration_form.hpp"
#include "formats/payment_table.hpp"

namespace gtd::editor {

// State and mark of one descriptor, as dat\graf.dat keeps them.
using FieldMark = formats::FieldState;

constexpr bool is_editable(FieldMark m) {
    return m.state == formats::field_state::used && m.mark == formats::field_mark::editable;
}

// One list of marks per screen, in the order of its descriptors.
using ScreenMarks = std::vector<FieldMark>;
using FormMarks = std::array<ScreenMarks, formats::kScreenCount>;

// The built-in marks of every list (what a type without an entry in dat\graf.dat gets).
FormMarks builtin_marks();

// The mark a Shift-click gives a field: editable, computed, not used, editable again.
FieldMark next_in_mark_cycle(FieldMark m);

}  // namespace gtd::editor
