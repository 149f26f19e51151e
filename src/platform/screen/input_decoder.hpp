#pragma once
// Terminal input bytes to the operator's events: typed UTF-8 as code page 866 keys, xterm and
// kitty key sequences as DOS key codes, SGR mouse presses. Pure: the terminal backend feeds it
// what it read, tests feed it captured byte strings.
#include <chrono>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/screen/backend.hpp"

namespace gtd::screen {

// A lone ESC is the Esc key once no more bytes came for this long.
inline constexpr std::chrono::milliseconds kEscTimeout{25};

// Answers of the terminal to the start-up queries.
enum class Reply : std::uint8_t {
    keyboard_flags,     // CSI ? flags u: the kitty keyboard protocol is there
    device_attributes,  // CSI ? ... c (DA1): every terminal sends it, so it ends the wait
};

struct Decoded {
    std::vector<Event> events;
    std::vector<Reply> replies;
    std::size_t consumed = 0;  // the bytes after it start a sequence that is not complete yet
};

// Decodes bytes; `idle` is the time since the last of them arrived. An unfinished sequence at
// the end is left unconsumed until idle reaches kEscTimeout; then its ESC is the Esc key (or,
// with one byte after it, Alt with that key).
Decoded decode(std::string_view bytes, std::chrono::milliseconds idle);

}  // namespace gtd::screen
