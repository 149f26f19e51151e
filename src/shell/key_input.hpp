#pragma once
// The operator's input as programs read it: DOS key codes, FFFFh for a mouse click, the keys
// pushed back by programs, clicks on the key bar. Modifier and clock events are the host's own.
#include <cstdint>
#include <deque>

#include "hostapi/types.hpp"
#include "platform/dos/clock.hpp"
#include "platform/screen/backend.hpp"
#include "shell/key_bar.hpp"

namespace gtd::shell {

// Thrown when the key script has ended: unwinds every running program to the session.
struct ScriptEnded {};

inline constexpr key::Code kMouseKey = 0xFFFF;

// A headless run whose program polls on after its script has ended: the virtual time a poll
// takes, and how long the polling may go on before the run ends as if a key were awaited.
inline constexpr double kPollAfterScript = 1 / 18.2;        // one clock tick
inline constexpr double kPollingAfterScript = 60.0 * 60.0;  // one hour

class KeyInput {
  public:
    KeyInput(screen::Backend& backend, screen::VideoBuffer& video, KeyBar& key_bar,
             dos::VirtualClock* clock)
        : backend_(backend), video_(video), key_bar_(key_bar), clock_(clock) {}

    // host function 05h: shows the screen, then the next key; kMouseKey after a click;
    // polling (wait = false) gives 0 when nothing is there. Throws ScriptEnded when input has
    // ended and a key is awaited; a headless run's polls after its script answer 0, each
    // taking one clock tick of its virtual time, until kPollingAfterScript has passed.
    key::Code read_key(bool wait = true);
    // host function 2Ah
    void push_key(key::Code k) { pushed_.push_back(k); }
    // host function 1Bh
    MouseState mouse() const { return mouse_; }
    // host function 23h: the key of the label under the last left click on row 24, or 0
    key::Code key_bar_click() const;

    // The screen shown; once input has ended the last one shown stays (programs unwinding
    // after it draw nothing the operator would have seen).
    void present() {
        if (!ended_) backend_.present(video_);
    }

  private:
    [[noreturn]] void end_of_input();
    screen::Backend& backend_;
    screen::VideoBuffer& video_;
    KeyBar& key_bar_;
    dos::VirtualClock* clock_;
    std::deque<key::Code> pushed_;
    MouseState mouse_;
    double polled_after_script_ = 0;  // virtual seconds
    bool ended_ = false;
};

}  // namespace gtd::shell
