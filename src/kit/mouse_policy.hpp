#pragma once
// The one mouse policy of every program: the right button stands for Esc, a left click on the
// key line (row 24) for the key of the label under it, and any other left click is a click in
// the program's window, which the program maps to a row, a field or a key of its own.
#include <optional>

#include "hostapi/host.hpp"

namespace gtd::common {

// The key line: the last row of the screen.
inline constexpr int kKeyLineRow = screen::kRows - 1;

struct Click {
    key::Code key = 0;                    // the key the click stands for; 0: none
    std::optional<MouseState> in_window;  // a left click off the key line: where it hit
};

// The last click (host function 1Bh) under the policy.
Click read_click(Host& host);

// The key a click stands for; a click in the window goes to `window`, which deals with it
// and gives the key it stands for (0: none).
template <class Window>
key::Code key_of_click(Host& host, Window&& window) {
    const Click click = read_click(host);
    return click.in_window ? window(*click.in_window) : click.key;
}

// The key a click stands for where a click in the window means nothing.
inline key::Code key_of_click(Host& host) {
    return read_click(host).key;
}

// The next key the operator gives (host function 05h), a click taken by the policy.
template <class Window>
key::Code read_key_or_click(Host& host, Window&& window) {
    const key::Code k = host.read_key();
    return k == kMouseClick ? key_of_click(host, window) : k;
}
inline key::Code read_key_or_click(Host& host) {
    const key::Code k = host.read_key();
    return k == kMouseClick ? key_of_click(host) : k;
}

// A key polled during long work (0: none), a click taken by the policy.
inline key::Code poll_key_or_click(Host& host) {
    const key::Code k = host.read_key(false);
    return k == kMouseClick ? key_of_click(host) : k;
}

// The key that ended a field edit, with a click taken as the policy says.
template <class Window>
key::Code key_of_edit(Host& host, const FieldEditEnd& end, Window&& window) {
    return end.mouse ? key_of_click(host, window) : end.key;
}
inline key::Code key_of_edit(Host& host, const FieldEditEnd& end) {
    return end.mouse ? key_of_click(host) : end.key;
}

}  // namespace gtd::common
