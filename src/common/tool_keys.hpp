#pragma once
// The host's tools a program puts on its keys: which key starts which tool is the program's
// table, what starting a tool means is said here once.
#include <cstdint>
#include <span>

#include "common/key_loop.hpp"
#include "hostapi/host.hpp"

namespace gtd::common {

enum class Tool : std::uint8_t { typewriter, calendar, calculator, dos_shell, windows };

struct ToolKey {
    key::Code key;
    Tool tool;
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

}  // namespace gtd::common
