#include "shell/key_input.hpp"

#include <algorithm>

namespace gtd::shell {

namespace {
constexpr int kForever = -1, kNoWait = 0;
}

key::Code KeyInput::read_key(bool wait) {
    if (!pushed_.empty()) {
        key::Code k = pushed_.front();
        pushed_.pop_front();
        return k;
    }
    present();
    for (;;) {
        auto event = backend_.next_event(wait ? kForever : kNoWait);
        if (!event) {
            if (!wait) return 0;
            continue;
        }
        if (event->kind != screen::Event::Kind::end && ended_) {
            // Input came again after its end (a session run once more): the screen is live.
            ended_ = false;
            polled_after_script_ = 0;
            present();
        }
        switch (event->kind) {
            case screen::Event::Kind::key:
                return event->key;
            case screen::Event::Kind::mouse:
                mouse_ = MouseState{
                    event->buttons,
                    static_cast<std::uint8_t>(std::clamp(event->column, 0, screen::kColumns - 1)),
                    static_cast<std::uint8_t>(std::clamp(event->row, 0, screen::kRows - 1)),
                    event->shift};
                return kMouseKey;
            case screen::Event::Kind::modifier:
                key_bar_.set_held(event->modifier);
                present();
                break;
            case screen::Event::Kind::wait:
                if (clock_ != nullptr) clock_->advance(event->seconds);
                if (!wait) return 0;  // a polling program sees the time pass with no key
                break;
            case screen::Event::Kind::end:
                if (wait || clock_ == nullptr) end_of_input();
                // The program goes on with its work until it waits for a key; a program that
                // only polls is ended once its time is up.
                clock_->advance(kPollAfterScript);
                polled_after_script_ += kPollAfterScript;
                if (polled_after_script_ > kPollingAfterScript) end_of_input();
                return 0;
        }
    }
}

void KeyInput::end_of_input() {
    present();
    ended_ = true;
    throw ScriptEnded{};
}

key::Code KeyInput::key_bar_click() const {
    if (mouse_.row != kKeyBarRow || (mouse_.buttons & screen::button::left) == 0) return 0;
    int n = key_at_column(mouse_.column);
    // While the hook shows the Ctrl or Alt line, its labels are the ones clicked.
    switch (key_bar_.hooked() ? key_bar_.held() : screen::Modifier::none) {
        case screen::Modifier::ctrl:
            return key::ctrl_f(n);
        case screen::Modifier::alt:
            return key::alt_f(n);
        case screen::Modifier::none:
            break;
    }
    return key::f(n);
}

}  // namespace gtd::shell
