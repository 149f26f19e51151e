#pragma once
// The field marks of the three screens as the form is edited (state and mark of every
// descriptor, from dat\graf.dat or the lists' built-in marks), and moving among the fields the
// operator may edit: forward stops at the last one, backward wraps round to the last.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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

// The next editable field after `current`; `current` itself when there is none behind it.
std::size_t next_editable(std::span<const FieldMark> marks, std::size_t current);
// The previous editable field before `current`, going round from the first to the last;
// `current` itself when no other field is editable.
std::size_t previous_editable(std::span<const FieldMark> marks, std::size_t current);
// Where editing goes on when the field `current` may not be edited (the form just opened, the
// marks changed): `current` when it is editable, else the first editable field behind it, else
// the first editable one from the top, else `current`.
std::size_t settle_on_editable(std::span<const FieldMark> marks, std::size_t current);

// The mark a Shift-click gives a field: editable, computed, not used, editable again.
FieldMark next_in_mark_cycle(FieldMark m);

}  // namespace gtd::editor
