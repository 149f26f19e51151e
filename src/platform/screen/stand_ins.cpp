/*
 * Rewrites decoded events one at a time, holding a pending modifier and a pending Shift between
 * calls. Events must therefore come in the order they were typed, through the same object.
 */
#include "platform/screen/stand_ins.hpp"

namespace gtd::screen {
namespace {

const key::Code kModifierCycleKey = key::typed(0x1D);  // Ctrl-]
const key::Code kShiftClickKey = key::typed(0x1C);     // Ctrl-backslash

Event modifier_event(Modifier m) {
    Event e;
    e.kind = Event::Kind::modifier;
    e.modifier = m;
    return e;
}

}  // namespace

void StandIns::apply(const Event& event, std::vector<Event>& out) {
    if (event.kind == Event::Kind::mouse) {
        Event click = event;
        click.shift = click.shift || shift_click_;
        shift_click_ = false;
        out.push_back(click);
        return;
    }
    // Other kinds pass unchanged and leave both pending states as they are.
    if (event.kind != Event::Kind::key) {
        out.push_back(event);
        return;
    }
    if (event.key == kModifierCycleKey) {
        held_ = held_ == Modifier::none   ? Modifier::ctrl
                : held_ == Modifier::ctrl ? Modifier::alt
                                          : Modifier::none;
        out.push_back(modifier_event(held_));
        return;
    }
    if (event.key == kShiftClickKey) {
        shift_click_ = !shift_click_;
        return;
    }
    if (held_ == Modifier::none) {
        out.push_back(event);
        return;
    }
    Event k = event;
    // A key that has no code with the modifier goes out plain, yet still uses the modifier up.
    k.key = key::with_held(event.key, held_ == Modifier::ctrl ? key::Held::ctrl : key::Held::alt)
                .value_or(event.key);
    out.push_back(k);
    // The release follows the key, so one typed key yields two events here.
    held_ = Modifier::none;
    out.push_back(modifier_event(held_));
}

}  // namespace gtd::screen
