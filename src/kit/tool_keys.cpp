/*
 * Starts the host tool that a program's own table gives to a key.
 */
#include "kit/tool_keys.hpp"

namespace gtd::common {

void run_tool(Host& host, Tool tool) {
    switch (tool) {
        case Tool::typewriter:
            return host.typewriter();
        case Tool::calendar:
            return host.calendar();
        case Tool::calculator:
            return host.calculator();
        case Tool::dos_shell:
            return host.dos_shell();
        case Tool::windows:
            return host.windows();
    }
}

bool run_tool_key(Host& host, std::span<const ToolKey> tools, key::Code k) {
    // The first row with the key wins, so a second row for the same key is not reached. The answer
    // comes after the tool's host call has returned.
    for (const ToolKey& t : tools)
        if (t.key == k) {
            run_tool(host, t.tool);
            return true;
        }
    return false;
}

}  // namespace gtd::common
