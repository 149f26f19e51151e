#pragma once
// Stand-ins on the terminal for what most terminals never deliver: Ctrl or Alt held alone
// (the key-label line follows them) and Shift held with a mouse click (kept for selection).
//
// | typed          | effect                                                               |
// |----------------|----------------------------------------------------------------------|
// | Ctrl-] (1Dh)   | the label line goes plain -> Ctrl -> Alt -> plain; the next key is    |
// |                | taken with Ctrl or Alt, then the line goes back to plain             |
// | Ctrl-\ (1Ch)   | the next mouse click holds left Shift (typed again: cancelled)       |
//
// Where the terminal speaks the kitty keyboard protocol the real Ctrl and Alt events arrive
// as well; on the Linux console the backend reads the shift state itself.
#include <vector>

#include "platform/screen/backend.hpp"

namespace gtd::screen {

class StandIns {
  public:
    // Appends what the decoded event stands for.
    void apply(const Event& event, std::vector<Event>& out);

  private:
    Modifier held_ = Modifier::none;
    bool shift_click_ = false;
};

}  // namespace gtd::screen
