#pragma once
// The one walk through a fill-in form's fields: the field editor called on the current field,
// Enter, Tab and Down to the next field, Shift-Tab and Up to the previous one (both round the
// ends), a click on a field making it current, a leave action when the operator leaves a
// field, and every other key to the form's own key table. The form's own keys answer the
// kit's one Step: go_on stays in the form, end leaves it.
#include <algorithm>
#include <cstdint>
#include <span>

#include "hostapi/host.hpp"
#include "kit/key_loop.hpp"
#include "kit/mouse_policy.hpp"

namespace gtd::common {

// When the next edit resumes where the field editor's cursor was.
enum class Resume : std::uint8_t {
    on_same_field,   // whenever the current field stays the same (a click on it, a form key)
    after_form_key,  // only after a form key that kept the current field
};

struct FieldWalk {
    int count = 0;
    Resume resume_rule = Resume::on_same_field;
    int current = 0;
    bool resume = false;  // the next edit resumes where the cursor was

    void next() { current = (current + 1) % count; }
    void previous() { current = (current + count - 1) % count; }
};

// The walk's keys.
struct WalkMove {
    key::Code key;
    void (FieldWalk::*move)();
};
inline constexpr WalkMove kWalkMoves[] = {
    {key::Enter, &FieldWalk::next},  {key::Tab, &FieldWalk::next},
    {key::Down, &FieldWalk::next},   {key::ShiftTab, &FieldWalk::previous},
    {key::Up, &FieldWalk::previous},
};

// What the form gives the walk: the edit of a field (drawn for editing, the field editor
// called, drawn again), the field under a click (-1: none) and what leaving a field does.
template <class State>
struct FormFields {
    FieldEditEnd (*edit)(State&, int field, bool resume);
    int (*field_at)(const State&, const MouseState&);
    void (*left)(State&, int field) = nullptr;  // nullptr: nothing
};

// Walks the form's fields until a key of `keys` ends it; keys the table does not list go to
// other_key(state, k), which may change walk.current.
template <class State, class OtherKey>
void run_field_walk(Host& host, FieldWalk& walk, const FormFields<State>& fields,
                    KeyTable<State> keys, State& state, OtherKey&& other_key) {
    if (walk.count <= 0) return;
    for (;;) {
        const int was = walk.current;
        const FieldEditEnd ended = fields.edit(state, was, walk.resume);
        const key::Code k = key_of_edit(host, ended, [&](const MouseState& m) -> key::Code {
            if (const int clicked = fields.field_at(state, m); clicked >= 0) walk.current = clicked;
            return 0;
        });
        const bool stayed_rule = walk.resume_rule == Resume::on_same_field;
        if (ended.mouse && k == 0) {  // a click in the window
            if (fields.left && walk.current != was) fields.left(state, was);
            walk.resume = stayed_rule && walk.current == was;
            continue;
        }
        if (const WalkMove* m = find_key_row(std::span<const WalkMove>(kWalkMoves), k)) {
            (walk.*m->move)();
            if (fields.left) fields.left(state, was);
            walk.resume = stayed_rule && walk.current == was;
            continue;
        }
        if (fields.left) fields.left(state, was);
        const KeyAction<State>* row = find_action<State>(keys, k);
        if ((row ? row->run(state) : other_key(state, k)) == Step::end) return;
        walk.current = std::clamp(walk.current, 0, walk.count - 1);
        walk.resume = walk.current == was;
    }
}

// The same where the keys the table does not list do nothing.
template <class State>
void run_field_walk(Host& host, FieldWalk& walk, const FormFields<State>& fields,
                    KeyTable<State> keys, State& state) {
    run_field_walk(host, walk, fields, keys, state, [](State&, key::Code) { return Step::go_on; });
}

}  // namespace gtd::common
