#pragma once
// The one walk through a fill-in form's fields: the field editor called on the current field,
// the walk's keys (a table each form chooses: round the ends with Tab, or stopping at the ends)
// moving to the next or previous field, a click on a field making it current, a leave action
// when the operator leaves a field, and every other key to the form's own key table. The form's own
// keys answer the kit's one Step: go_on stays in the form, end leaves it.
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

// One row of a walk's key table: the field a key moves to from `current` of `count`.
struct WalkMove {
    key::Code key;
    int (*move)(int current, int count);
};

constexpr int next_round(int current, int count) {
    return (current + 1) % count;
}
constexpr int previous_round(int current, int count) {
    return (current + count - 1) % count;
}
constexpr int next_or_stay(int current, int count) {
    return std::min(current + 1, count - 1);
}
constexpr int previous_or_stay(int current, int) {
    return std::max(current - 1, 0);
}
// Enter, Tab and Down to the next field, Shift-Tab and Up to the previous one, round the ends.
inline constexpr WalkMove kWalkRound[] = {
    {key::Enter, next_round},        {key::Tab, next_round},    {key::Down, next_round},
    {key::ShiftTab, previous_round}, {key::Up, previous_round},
};

// Enter and Down to the next field, Up to the previous one, each staying at the last (first)
// field; Tab and Shift-Tab are then the form's own keys.
inline constexpr WalkMove kWalkToEnds[] = {
    {key::Enter, next_or_stay},
    {key::Down, next_or_stay},
    {key::Up, previous_or_stay},
};

// Where a move goes on a form whose fields are not all open to the operator: the move repeated
// past the fields `enterable(field)` refuses; `current` when it reaches none before stopping at
// an end or coming round (or when `current` is no field of the form).
template <class Enterable>
int move_to_enterable(const WalkMove& m, int current, int count, Enterable&& enterable) {
    if (current < 0 || current >= count) return current;
    for (int at = current;;) {
        const int next = m.move(at, count);
        if (next == at || next == current) return current;
        if (enterable(next)) return next;
        at = next;
    }
}

// Where editing goes on when the current field may not be entered (the form just opened, what
// is open changed): the current field when it may, else the next one that may, round the end.
template <class Enterable>
int settle_on_enterable(int current, int count, Enterable&& enterable) {
    if (current >= 0 && current < count && enterable(current)) return current;
    return move_to_enterable(WalkMove{0, next_round}, current, count, enterable);
}

struct FieldWalk {
    int count = 0;
    std::span<const WalkMove> moves = kWalkRound;  // the walk's keys
    Resume resume_rule = Resume::on_same_field;
    int current = 0;
    bool resume = false;  // the next edit resumes where the cursor was
};

// What the form gives the walk: the edit of a field (drawn for editing, the field editor
// called, drawn again), the field under a click (-1: none) and what leaving a field does.
template <class State>
struct FormFields {
    FieldEditEnd (*edit)(State&, int field, bool resume);
    int (*field_at)(const State&, const MouseState&);
    void (*left)(State&, int field) = nullptr;  // nullptr: nothing
    key::Code click_on_current = 0;  // the key a click on the current field stands for; 0: none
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
            const int clicked = fields.field_at(state, m);
            if (clicked >= 0 && clicked == was && fields.click_on_current)
                return fields.click_on_current;
            if (clicked >= 0) walk.current = clicked;
            return 0;
        });
        const bool stayed_rule = walk.resume_rule == Resume::on_same_field;
        if (ended.mouse && k == 0) {  // a click in the window
            if (fields.left && walk.current != was) fields.left(state, was);
            walk.resume = stayed_rule && walk.current == was;
            continue;
        }
        if (const WalkMove* m = find_key_row(walk.moves, k)) {
            walk.current = m->move(walk.current, walk.count);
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
