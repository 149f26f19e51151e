/*
 * Turns events into the short texts that tests compare. events_text joins what event_text gives
 * for each event with " | ", so an empty list gives an empty string.
 */
#include "platform/screen/event_text.hpp"

#include <cstdio>
#include <sstream>

namespace gtd::screen::testing {

std::string event_text(const Event& e) {
    switch (e.kind) {
        case Event::Kind::key: {
            std::string_view name = key::name_of(e.key);
            if (!name.empty()) return std::string(name);
            // A key without a name is padded to four upper-case hex digits: 0xE4 gives "key 00E4".
            // snprintf keeps within the buffer.
            char text[16];
            std::snprintf(text, sizeof text, "key %04X", e.key);
            return text;
        }
        case Event::Kind::mouse: {
            std::string click = e.buttons == button::right ? "rclick" : "click";
            // The test is for equality, not for bits: a value that is neither left nor right alone
            // is shown as its number, so it can't pass for a click.
            if (e.buttons != button::left && e.buttons != button::right)
                click = "buttons " + std::to_string(e.buttons);
            if (e.shift) click = "shift-" + click;
            return click + " " + std::to_string(e.column) + "," + std::to_string(e.row);
        }
        case Event::Kind::modifier:
            return e.modifier == Modifier::ctrl  ? "hold Ctrl"
                   : e.modifier == Modifier::alt ? "hold Alt"
                                                 : "release";
        case Event::Kind::wait: {
            std::ostringstream text;
            text << "wait " << e.seconds;
            return text.str();
        }
        case Event::Kind::end:
            return "end";
    }
    return "?";
}

std::string events_text(const std::vector<Event>& events) {
    std::string text;
    for (const Event& e : events) {
        if (!text.empty()) text += " | ";
        text += event_text(e);
    }
    return text;
}

}  // namespace gtd::screen::testing
