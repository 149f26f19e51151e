/*
 * Builds the starting marks of all screens from the form's field lists and steps a single mark
 * through its three-stage cycle, both without stored state.
 */
#include "customs/field_marks.hpp"

namespace gtd::editor {

FormMarks builtin_marks() {
    FormMarks marks;
    for (int screen = 1; screen <= formats::kScreenCount; ++screen) {
        // Screens are numbered from 1, the array from 0.
        auto& list = marks[static_cast<std::size_t>(screen - 1)];
        for (const auto& field : formats::screen_fields(screen))
            list.push_back(FieldMark{formats::field_state::used, field.builtin_mark});
    }
    return marks;
}

FieldMark next_in_mark_cycle(FieldMark m) {
    if (m.state == formats::field_state::not_used)
        return {formats::field_state::used, formats::field_mark::editable};
    if (m.mark == formats::field_mark::editable)
        return {formats::field_state::used, formats::field_mark::computed};
    // The mark goes back to editable here, so not-used fields leave the cycle in one uniform form.
    return {formats::field_state::not_used, formats::field_mark::editable};
}

}  // namespace gtd::editor
