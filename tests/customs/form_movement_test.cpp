// Moving among the fields of a screen by their marks, and the Shift-click cycle of a mark.
#include <gtest/gtest.h>

#include <string>

#include "customs/form_movement.hpp"

namespace gtd::test {
namespace {

using editor::FieldMark;
namespace state = formats::field_state;
namespace mark = formats::field_mark;

// A screen from a picture of its fields: e editable, c computed, s shown, n not used.
std::vector<FieldMark> screen_of(std::string_view fields) {
    std::vector<FieldMark> marks;
    for (char c : fields) {
        switch (c) {
            case 'e':
                marks.push_back({state::used, mark::editable});
                break;
            case 'c':
                marks.push_back({state::used, mark::computed});
                break;
            case 'n':
                marks.push_back({state::not_used, mark::editable});
                break;
            default:
                marks.push_back({state::used, mark::shown});
                break;
        }
    }
    return marks;
}

TEST(FormMovement, NextStopsAtTheLastPreviousWrapsRoundAndOthersAreNeverEntered) {
    struct Case {
        std::string_view fields;
        std::size_t from, next, previous, settled;
    } cases[] = {
        {"secnce", 1, 5, 5, 1},  // Up on the first editable goes to the last one
        {"secnce", 5, 5, 1, 5},  // Down on the last one stays
        {"ccccc", 2, 2, 2, 2},   // all computed: the cursor stays where it is
        {"eneene", 0, 2, 5, 0},  // not-used fields are skipped, even with mark B0h
        {"ssecs", 0, 2, 2, 2},   // the form opens on field 1, which is shown only
        {"escss", 4, 4, 0, 0},   // nothing editable behind: the first one from the top
        {"e", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto marks = screen_of(c.fields);
        EXPECT_EQ(editor::next_editable(marks, c.from), c.next) << c.fields << " " << c.from;
        EXPECT_EQ(editor::previous_editable(marks, c.from), c.previous)
            << c.fields << " " << c.from;
        EXPECT_EQ(editor::settle_on_editable(marks, c.from), c.settled)
            << c.fields << " " << c.from;
    }
}

TEST(FormMovement, ShiftClicksCycleEditableComputedNotUsedAndBack) {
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
