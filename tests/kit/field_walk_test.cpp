/*
 * Runs the field walk on a three-field form with scripted input and compares a log of what it
 * called. The walk calls edit_of to edit a field, field_at to place a click, left when a field is
 * left, and the key table for the form's own keys; each callback appends to the log in Walked. A
 * case is thus a list of keys and the exact order of calls expected. The last tests check the
 * moves themselves, without a host.
 */
#include "kit/field_walk.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_host.hpp"

namespace gtd::common {
namespace {

// Three one-row fields at rows 5, 6 and 7 from column 10, five wide.
struct Form {
    std::string log;  // "e1" edit of field 1, "e1+" resuming, "l1" left field 1, "F1" own key
    std::uint8_t text[5] = {};
};

// The returned end of the edit comes from the host's scripted input, so the log entry is written
// before any key is taken.
FieldEditEnd edit(Form& f, int field, bool resume, test::FakeHost& host) {
    f.log += "e" + std::to_string(field) + (resume ? "+ " : " ");
    const std::uint8_t row = static_cast<std::uint8_t>(5 + field);
    return host.edit_field(FieldEdit{.column = 10, .row = row, .text = f.text, .width = 5});
}

struct Walked {
    test::FakeHost host;
    Form form;
};

FieldEditEnd edit_of(Walked& w, int field, bool resume) {
    return edit(w.form, field, resume, w.host);
}
// Gives the field's index, or -1 for a click beside them all: column 11, row 7 is field 2, while
// column 40, row 15 is none.
int field_at(const Walked&, const MouseState& m) {
    return m.column >= 10 && m.column < 15 && m.row >= 5 && m.row <= 7 ? m.row - 5 : -1;
}
void left(Walked& w, int field) {
    w.form.log += "l" + std::to_string(field) + " ";
}
// go_on keeps the walk running, so the same field is edited again afterwards.
Step help(Walked& w) {
    w.form.log += "F1 ";
    return Step::go_on;
}

// Keys found neither here nor among the moves, such as F5, have no action in these cases; the
// field is just edited again.
constexpr KeyAction<Walked> kKeys[] = {
    {key::F1, help},
    {key::F10, end_loop},
};

struct Case {
    const char* what;
    Resume rule;
    std::span<const WalkMove> moves;
    std::vector<key::Code> keys;  // 0: a click on field 2; 1: a click beside every field
    const char* walked;
};

// A field is logged as left on every key, even one that keeps the walk there, but not on a click
// beside the fields: that gives "e2 e2+" with no l2 between. Under after_form_key the same click
// gives a plain e2, and only F1 brings e2+.
const Case kCases[] = {
    {"forward round the end",
     Resume::on_same_field,
     kWalkRound,
     {key::Enter, key::Tab, key::Down, key::F10},
     "e0 l0 e1 l1 e2 l2 e0 l0 "},
    {"back round the end",
     Resume::on_same_field,
     kWalkRound,
     {key::Up, key::ShiftTab, key::F10},
     "e0 l0 e2 l2 e1 l1 "},
    {"a form key resumes the same field",
     Resume::on_same_field,
     kWalkRound,
     {key::F1, key::F5, key::Tab, key::F10},
     "e0 l0 F1 e0+ l0 e0+ l0 e1 l1 "},
    {"a click moves, a click beside the fields resumes",
     Resume::on_same_field,
     kWalkRound,
     {0, 1, key::F10},
     "e0 l0 e2 e2+ l2 "},
    {"after a form key only",
     Resume::after_form_key,
     kWalkRound,
     {0, 1, key::F1, key::F10},
     "e0 l0 e2 e2 l2 F1 e2+ l2 "},
    {"stopping at the ends, Tab a form key",
     Resume::on_same_field,
     kWalkToEnds,
     {key::Up, key::Enter, key::Down, key::Down, key::Tab, key::Up, key::F10},
     "e0 l0 e0+ l0 e1 l1 e2 l2 e2+ l2 e2+ l2 e1 l1 "},
};

// Every case starts from a new Walked, so neither log nor script carries over.
TEST(FieldWalk, KeysWalkTheFieldsAndLeaveThem) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Walked w;
        for (key::Code k : c.keys) {
            if (k == 0)
                w.host.queue_click(11, 7);
            else if (k == 1)
                w.host.queue_click(40, 15);
            else
                w.host.queue_key(k);
        }
        FieldWalk walk{.count = 3, .moves = c.moves, .resume_rule = c.rule};
        run_field_walk<Walked>(w.host, walk, FormFields<Walked>{edit_of, field_at, left}, kKeys, w);
        EXPECT_EQ(w.form.log, c.walked);
        EXPECT_TRUE(w.host.script_done());
    }
}

TEST(FieldWalk, OtherKeysMayMoveTheCurrentField) {
    Walked w;
    w.host.queue_keys({key::F5, key::F6, key::F10});
    FieldWalk walk{.count = 3};
    // No function for leaving is passed, so the log has no l entries. F5 and F6 are not in kKeys
    // and reach the last argument.
    run_field_walk<Walked>(w.host, walk, FormFields<Walked>{edit_of, field_at}, kKeys, w,
                           [&walk](Walked& s, key::Code k) {
                               s.form.log += k == key::F5 ? "F5 " : "F6 ";
                               // The walk reads current again after the handler, which is why the
                               // lambda holds walk by reference. F5 goes to field 2; F6 asks for
                               // 7, is held to 2, and so resumes the same field as e2+.
                               walk.current = k == key::F5 ? 2 : 7;  // past the end: the last
                               return Step::go_on;
                           });
    EXPECT_EQ(w.form.log, "e0 F5 e2 F6 e2+ ");
}

TEST(FieldWalk, AClickOnTheCurrentFieldMayStandForAKey) {
    Walked w;
    w.host.queue_click(11, 5);  // on field 0, the current one: F1
    w.host.queue_click(11, 7);  // on field 2: only moves there
    w.host.queue_click(11, 7);  // on it again: F1
    w.host.queue_key(key::F10);
    FieldWalk walk{.count = 3};
    FormFields<Walked> fields{edit_of, field_at, left};
    // The click is handled as if F1 had been pressed: the field is left, help runs and the edit
    // resumes.
    fields.click_on_current = key::F1;
    run_field_walk<Walked>(w.host, walk, fields, kKeys, w);
    EXPECT_EQ(w.form.log, "e0 l0 F1 e0+ l0 e2 l2 F1 e2+ l2 ");
}

// The kit's moves on a form where only the fields marked 'o' are open.
TEST(FieldWalk, MovesPassOverTheFieldsNotOpen) {
    // A move is repeated until it meets an open field. In "o..o." next_round from 0 passes 1 and 2
    // and stops at 3; from 3 it passes 4 and comes round to 0. With none open it ends where it
    // began, and a start outside the form is returned unchanged.
    struct Case {
        const char* fields;
        int (*move)(int, int);
        int from, reached;
    } cases[] = {
        {"o..o.", next_round, 0, 3},       {"o..o.", next_round, 3, 0},  // round the end
        {"o..o.", next_or_stay, 3, 3},  // nothing open behind: stays
        {"..o.o", previous_or_stay, 4, 2}, {"..o.o", previous_or_stay, 2, 2},
        {"o....", previous_round, 0, 0},                              // come round to itself
        {".....", next_round, 1, 1},       {"oo", next_round, 5, 5},  // no field of the form
    };
    for (const Case& c : cases) {
        const std::string fields = c.fields;
        const auto open = [&](int f) { return fields[static_cast<std::size_t>(f)] == 'o'; };
        const int count = static_cast<int>(fields.size());
        EXPECT_EQ(move_to_enterable(WalkMove{0, c.move}, c.from, count, open), c.reached)
            << c.fields << " from " << c.from;
    }
    // Settling: the current field when open, else the next open one round the end.
    const std::string fields = "..o.o";
    const auto open = [&](int f) { return fields[static_cast<std::size_t>(f)] == 'o'; };
    EXPECT_EQ(settle_on_enterable(4, 5, open), 4);
    EXPECT_EQ(settle_on_enterable(3, 5, open), 4);
    EXPECT_EQ(settle_on_enterable(0, 5, open), 2);
    // With no field open the current one is kept, so the search ends after one round.
    EXPECT_EQ(settle_on_enterable(1, 5, [](int) { return false; }), 1);
}

}  // namespace
}  // namespace gtd::common
