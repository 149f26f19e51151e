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

class KeyInput {
  public:
    KeyInput(screen::Backend& backend, screen::VideoBuffer& video, KeyBar& key_bar,
             dos::VirtualClock* clock)
        : backend_(backend), video_(video), key_bar_(key_bar), clock_(clock) {}

    // host function 05h: shows the screen, then the next key; kMouseKey after a click;
    // polling (wait = false) gives 0 when nothing is there. Throws ScriptEnded.
    key::Code read_key(bool wait = true);
    // host function 2Ah
    void push_key(key::Code k) { pushed_.push_back(k); }
    // host function 1Bh
    MouseState mouse() const { return mouse_; }
    // host function 23h: the key of the label under the last left click on row 24, or 0
    key::Code key_bar_click() const;

    void present() { backend_.present(video_); }

  private:
    screen::Backend& backend_;
    screen::VideoBuffer& video_;
    KeyBar& key_bar_;
    dos::VirtualClock* clock_;
    std::deque<key::Code> pushed_;
    MouseState mouse_;
};

}  // namespace gtd::shell
