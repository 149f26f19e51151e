/*
 * Builds the starting marks of the screens, steps a mark through its cycle, and finds the field
 * where the cursor goes next. The searches only read the marks and return an index, falling back
 * to the given one.
 */
#include "customs/form_movement.hpp"

namespace gtd::editor {

FormMarks builtin_marks() {
    FormMarks marks;
    for (int screen = 1; screen <= formats::kScreenCount; ++screen) {
        auto& list = marks[static_cast<std::size_t>(screen - 1)];
        for (const auto& field : formats::screen_fields(screen))
            list.push_back(FieldMark{formats::field_state::used, field.builtin_mark});
    }
    return marks;
}

std::size_t next_editable(std::span<const FieldMark> marks, std::size_t current) {
    for (std::size_t i = current + 1; i < marks.size(); ++i)
        if (is_editable(marks[i])) return i;
    return current;
}

std::size_t previous_editable(std::span<const FieldMark> marks, std::size_t current) {
    const std::size_t n = marks.size();
    // Also keeps an empty list away from the modulo below.
    if (current >= n) return current;
    for (std::size_t step = 1; step < n; ++step) {
        // Adding n first keeps the unsigned subtraction from wrapping: with 5 fields and current
        // 1, the steps visit 0, 4, 3 and 2.
        std::size_t i = (current + n - step) % n;
        if (is_editable(marks[i])) return i;
    }
    return current;
}

std::size_t settle_on_editable(std::span<const FieldMark> marks, std::size_t current) {
    if (current < marks.size() && is_editable(marks[current])) return current;
    for (std::size_t i = current + 1; i < marks.size(); ++i)
        if (is_editable(marks[i])) return i;
    // Both bounds are needed, since `current` may lie beyond a shorter list.
    for (std::size_t i = 0; i < marks.size() && i < current; ++i)
        if (is_editable(marks[i])) return i;
    return current;
}

FieldMark next_in_mark_cycle(FieldMark m) {
    if (m.state == formats::field_state::not_used)
        return {formats::field_state::used, formats::field_mark::editable};
    if (m.mark == formats::field_mark::editable)
        return {formats::field_state::used, formats::field_mark::computed};
    return {formats::field_state::not_used, formats::field_mark::editable};
}

}  // namespace gtd::editor
