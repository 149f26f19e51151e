#pragma once
// A program's keys as a table of key -> action rows, and the one loop that reads keys and runs
// their actions until one of them ends it. The program's own state is passed to every action;
// what the loop ended with is the state's business.
#include <span>
#include <type_traits>

#include "hostapi/host.hpp"

namespace gtd::common {

enum class Step : std::uint8_t { go_on, end };

template <class State>
struct KeyAction {
    key::Code key;
    Step (*run)(State&);
};

// An action that ends the loop (Esc, F10 and the like).
template <class State>
Step end_loop(State&) {
    return Step::end;
}

// An action that calls a member function of the state (with these arguments) and goes on.
template <auto Member, auto... Arguments, class State>
Step call(State& state) {
    (state.*Member)(Arguments...);
    return Step::go_on;
}

// A table as the loop takes it (the state type comes from the state passed with it).
template <class State>
using KeyTable = std::type_identity_t<std::span<const KeyAction<State>>>;

// The row of key k in any table of rows with a `key`; nullptr when the table has none.
template <class Row>
const Row* find_key_row(std::span<const Row> table, key::Code k) {
    for (const Row& row : table)
        if (row.key == k) return &row;
    return nullptr;
}

template <class State>
const KeyAction<State>* find_action(KeyTable<State> table, key::Code k) {
    return find_key_row(table, k);
}

// The action of key k run; go_on for a key the table does not list.
template <class State>
Step act_on_key(KeyTable<State> table, State& state, key::Code k) {
    const KeyAction<State>* row = find_action<State>(table, k);
    return row ? row->run(state) : Step::go_on;
}

// A loop whose every turn reads and handles one key itself (a table of rows of its own).
template <class Turn>
void run_until_end(Turn&& turn) {
    while (turn() == Step::go_on) {
    }
}

// Keys from next_key() (the key and click policy of the program) until an action ends.
template <class State, class NextKey>
void run_key_loop(KeyTable<State> table, State& state, NextKey&& next_key) {
    run_until_end([&] { return act_on_key(table, state, next_key()); });
}

// The same, with the keys no row lists handed to other_key(state, k) (typed characters, keys a
// part of the program answers alike in several loops).
template <class State, class NextKey, class OtherKey>
void run_key_loop(KeyTable<State> table, State& state, NextKey&& next_key, OtherKey&& other_key) {
    for (;;) {
        const key::Code k = next_key();
        const KeyAction<State>* row = find_action<State>(table, k);
        if ((row ? row->run(state) : other_key(state, k)) == Step::end) return;
    }
}

}  // namespace gtd::common
