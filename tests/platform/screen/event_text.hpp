#pragma once
// Events as short texts, so a table of cases reads like the input it describes and a
// failure prints what came instead.
#include <string>
#include <vector>

#include "platform/screen/backend.hpp"

namespace gtd::screen::testing {

// "Ctrl-F1", "key 1E61", "click 7,2", "rclick 0,0", "shift-click 3,4", "hold Ctrl",
// "release", "wait 0.5", "end"
std::string event_text(const Event& e);
std::string events_text(const std::vector<Event>& events);

}  // namespace gtd::screen::testing
