#pragma once
// Key scripts: the operator's input as text, for tests and automation. UTF-8; tokens are
// separated by blanks or new lines; `#` starts a comment to the end of the line.
//
//   F1 .. F12 Enter Esc Tab Backspace Space Up Down Left Right Home End PgUp PgDn Ins Del
//                      keys, also with one of the prefixes Shift- Ctrl- Alt- (Shift-Tab,
//                      Ctrl-F4, Alt-F10, Ctrl-PgUp, Ctrl-Del, Ctrl-E, Alt-X), any case
//   "text"             types each character (\" and \\ inside; characters code page 866
//                      lacks become '?')
//   click C R          left click at column C, row R (from 0); rclick: right button;
//   shift-click C R    left click with left Shift held
//   hold Ctrl | hold Alt | release     Ctrl or Alt held alone, and let go
//   wait S             S seconds pass (fractions allowed)
//   screen             dump the last shown screen; attrs: dump its attributes
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/backend.hpp"

namespace gtd::screen {

struct ScriptStep {
    enum class Kind : std::uint8_t { event, screen_dump, attribute_dump };
    Kind kind = Kind::event;
    Event event;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct KeyScript {
    std::vector<ScriptStep> steps;
    std::optional<ScriptError> error;  // the first fault; steps are then incomplete
};

KeyScript parse_key_script(std::string_view text);

}  // namespace gtd::screen
