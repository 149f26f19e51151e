/*
 * Adapts the general field walk to a form screen by converting the indexes and passing a test that
 * asks each field's mark whether it may be entered.
 */
#include "programs/declar/form_walk.hpp"

namespace gtd::editor {

namespace {

// The span is captured by value, but the marks it points to must outlive the returned test.
auto editable_in(std::span<const FieldMark> marks) {
    return [marks](int field) { return is_editable(marks[static_cast<std::size_t>(field)]); };
}

}  // namespace

std::size_t walk_from(const common::WalkMove& move, std::span<const FieldMark> marks,
                      std::size_t current) {
    const int count = static_cast<int>(marks.size());
    return static_cast<std::size_t>(
        common::move_to_enterable(move, static_cast<int>(current), count, editable_in(marks)));
}

std::size_t settle_on_editable(std::span<const FieldMark> marks, std::size_t current) {
    const int count = static_cast<int>(marks.size());
    return static_cast<std::size_t>(
        common::settle_on_enterable(static_cast<int>(current), count, editable_in(marks)));
}

}  // namespace gtd::editor
