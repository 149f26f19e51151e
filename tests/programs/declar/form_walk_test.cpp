// Moving among the fields of a form screen by their marks: the walk's keys, the fields passed
// over, and where editing settles.
#include "programs/declar/form_walk.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Where the walk key k takes the cursor from field `from`.
std::size_t walked(key::Code k, std::span<const FieldMark> marks, std::size_t from) {
    const auto* move = common::find_key_row<common::WalkMove>(editor::kFormWalk, k);
    EXPECT_NE(move, nullptr);
    return move ? editor::walk_from(*move, marks, from) : from;
}

TEST(FormWalk, NextStopsAtTheLastPreviousWrapsRoundAndOthersAreNeverEntered) {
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
        SCOPED_TRACE(std::string(c.fields) + " " + std::to_string(c.from));
        for (key::Code k : {key::Enter, key::Tab, key::Down})
            EXPECT_EQ(walked(k, marks, c.from), c.next);
        for (key::Code k : {key::Up, key::ShiftTab})
            EXPECT_EQ(walked(k, marks, c.from), c.previous);
        EXPECT_EQ(editor::settle_on_editable(marks, c.from), c.settled);
    }
}

}  // namespace
}  // namespace gtd::test
