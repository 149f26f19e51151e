#pragma once
// A screen backend shows the video buffer and delivers the operator's input as events.
// Two exist: the terminal and the headless key script.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/result/result.hpp"
#include "platform/screen/modifier.hpp"
#include "platform/screen/video_buffer.hpp"
#include "platform/text/keys.hpp"

namespace gtd::screen {

namespace button {
inline constexpr std::uint8_t left = 1, right = 2;
}

struct Event {
    enum class Kind : std::uint8_t {
        key,       // key: a DOS key code
        mouse,     // press at column,row with buttons; shift = left Shift held
        modifier,  // Ctrl or Alt held alone (or released: none)
        wait,      // headless: advance the virtual clock by seconds
        end,       // no more input will come (key script ended, terminal gone)
    };
    Kind kind = Kind::key;
    key::Code key = 0;
    int column = 0, row = 0;
    std::uint8_t buttons = 0;
    bool shift = false;
    Modifier modifier = Modifier::none;
    double seconds = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Shows the buffer (only what changed since the last call).
    virtual void present(const VideoBuffer& video) = 0;
    // The next event; waits up to timeout_ms (negative: forever); nullopt when none came.
    virtual std::optional<Event> next_event(int timeout_ms) = 0;
    // Gives the terminal to an outside program and takes it back.
    virtual void suspend() = 0;
    virtual void resume() = 0;
};

// The terminal on standard input and output, or why there is no terminal.
Result<std::unique_ptr<Backend>, std::string> make_terminal_backend();

// Keys from a key script (its text), screen and attribute dumps appended to dump_path.
// "screen" and "attrs" tokens dump the last presented buffer; the final screen is dumped
// when the backend is destroyed. An empty dump_path discards the dumps. A times_path, when
// given, receives one line for each key or click of the script: the milliseconds from handing
// it to the program until the program next waits for input, having shown its answer. Fails
// with the script's first fault (by line) or the file that cannot be opened.
Result<std::unique_ptr<Backend>, std::string> make_headless_backend(std::string script,
                                                                    std::string dump_path,
                                                                    std::string times_path = {});

}  // namespace gtd::screen
