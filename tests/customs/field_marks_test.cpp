// The Shift-click cycle of a field mark.
#include <gtest/gtest.h>

#include "customs/field_marks.hpp"

namespace gtd::test {
namespace {

using editor::FieldMark;
namespace state = formats::field_state;
namespace mark = formats::field_mark;

TEST(FieldMarks, ShiftClicksCycleEditableComputedNotUsedAndBack) {
    FieldMark m{state::used, mark::editable};
    const FieldMark expected[] = {{state::used, mark::computed},
                                  {state::not_used, mark::editable},
                                  {state::used, mark::editable}};
    for (const auto& e : expected) {
        m = editor::next_in_mark_cycle(m);
        EXPECT_EQ(m, e);
    }
    // A field that is only shown joins the cycle at "not used".
    EXPECT_EQ(editor::next_in_mark_cycle({state::used, mark::shown_fixed}),
              (FieldMark{state::not_used, mark::editable}));
}

}  // namespace
}  // namespace gtd::test
