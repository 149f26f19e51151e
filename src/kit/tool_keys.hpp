#pragma once
// The host's tools a program puts on its keys: which key starts which tool is the program's
// table, what starting a tool means is said here once.
#include <cstdint>
#include <span>

#include "hostapi/host.hpp"
#include "kit/key_loop.hpp"

namespace gtd::common {

enum class Tool : std::uint8_t { typewriter, calendar, calculator, dos_shell, windows };

struct ToolKey {
    key::Code key;
    Tool tool;
};

// Where most programs put the host's tools: F2 the typewriter, F3 the calendar, F4 the
// calculator.
inline constexpr ToolKey kStandardTools[] = {
    {key::F2, Tool::typewriter},
    {key::F3, Tool::calendar},
    {key::F4, Tool::calculator},
};

// host functions 2Bh-2Fh
void run_tool(Host& host, Tool tool);
// The tool of key k started; false when the table gives k no tool.
bool run_tool_key(Host& host, std::span<const ToolKey> tools, key::Code k);

// A key table's action that starts a tool (the state has the `host` it runs on).
template <Tool T, class State>
Step start_tool(State& state) {
    run_tool(state.host, T);
    return Step::go_on;
}

// For a loop's keys that no row lists: the tool of the key, if it has one.
template <const auto& Tools, class State>
Step run_tools(State& state, key::Code k) {
    run_tool_key(state.host, Tools, k);
    return Step::go_on;
}

// A key table's action that shows a help topic (12 blank-padded characters).
template <const auto& Topic, class State>
Step show_help(State& state) {
    state.host.help(Topic);
    return Step::go_on;
}

}  // namespace gtd::common
