#pragma once
// Moving among the fields of a form screen on the kit's field walk: only the fields the
// declaration type lets the operator edit are entered, the others passed over. Enter, Tab and
// Down go forward and stop at the last such field; Shift-Tab and Up go back, round from the
// first to the last.
#include <cstddef>
#include <span>

#include "customs/field_marks.hpp"
#include "kit/field_walk.hpp"

namespace gtd::editor {

inline constexpr common::WalkMove kFormWalk[] = {
    {key::Down, common::next_or_stay},       {key::Enter, common::next_or_stay},
    {key::Tab, common::next_or_stay},        {key::Up, common::previous_round},
    {key::ShiftTab, common::previous_round},
};

// The field `move` reaches from field `current` of a screen with these marks.
std::size_t walk_from(const common::WalkMove& move, std::span<const FieldMark> marks,
                      std::size_t current);

// Where editing goes on when field `current` may not be edited: `current` when it may, else
// the first editable field behind it, else the first from the top, else `current`.
std::size_t settle_on_editable(std::span<const FieldMark> marks, std::size_t current);

}  // namespace gtd::editor
