#include "rate_cards/rate_edit_screen.hpp"

#include "kit/key_loop.hpp"
#include "kit/mouse_policy.hpp"
#include "tariff_tree/tree_browser.hpp"

namespace gtd::tariff {

namespace {

using common::Step;

struct Editing {
    Host& host;
    EditScreen& screen;
    EditColours colours;
    Rect window;
    int current = 0, previous = -1;
    bool stored = false;

    int count() const { return static_cast<int>(screen.fields.size()); }
    const RateCardField& field(int n) const { return screen.fields[static_cast<std::size_t>(n)]; }
    void paint(int n, std::uint8_t colour) {
        const RateCardField& f = field(n);
        put_text(host.video(), window.left + f.column, window.top + f.row, screen.text_of(f),
                 colour, f.width);
    }
    Step next() {
        current = (current + 1) % count();
        return Step::go_on;
    }
    Step previous_field() {
        current = (current + count() - 1) % count();
        return Step::go_on;
    }
    // A click on a field makes it current.
    void click(const MouseState& m) {
        for (int n = 0; n < count(); ++n) {
            const RateCardField& f = field(n);
            if (m.row == window.top + f.row && m.column >= window.left + f.column &&
                m.column < window.left + f.column + f.width)
                current = n;
        }
    }
    key::Code next_key() {
        const RateCardField& f = field(current);
        paint(current, colours.field);
        FieldEdit edit{static_cast<std::uint8_t>(window.left + f.column),
                       static_cast<std::uint8_t>(window.top + f.row), screen.text_of(f), f.width};
        edit.resume = current == previous;
        const FieldEditEnd ended = host.edit_field(edit);
        paint(current, colours.window);
        previous = current;
        return common::key_of_edit(host, ended, [this](const MouseState& m) {
            click(m);
            return key::Code{0};
        });
    }
};

constexpr common::KeyAction<Editing> kEditKeys[] = {
    {key::Enter, [](Editing& e) { return e.next(); }},
    {key::Down, [](Editing& e) { return e.next(); }},
    {key::Tab, [](Editing& e) { return e.next(); }},
    {key::Up, [](Editing& e) { return e.previous_field(); }},
    {key::ShiftTab, [](Editing& e) { return e.previous_field(); }},
    {key::F1,
     [](Editing& e) {
         e.host.help(e.screen.help_topic);
         return Step::go_on;
     }},
    {key::F9,
     [](Editing& e) {
         e.stored = true;
         return Step::end;
     }},
    {key::Esc, common::end_loop},
    {key::F10, common::end_loop},
};

}  // namespace

bool edit_screen(Host& host, EditScreen& screen, EditColours colours) {
    const int width = static_cast<int>(screen.lines.front().size()) + 1;
    const int height = static_cast<int>(screen.lines.size()) + 1;
    const int left = (screen::kColumns - width) / 2, top = (screen::kRows - height) / 2;
    const Rect window{static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
                      static_cast<std::uint8_t>(left + width),
                      static_cast<std::uint8_t>(top + height)};
    host.open_window(window);
    host.frame_window(window, colours.window);
    if (!screen.title.empty()) host.title_window(screen.title);
    host.clear_key_labels();
    common::set_key_labels(host, screen.labels);
    for (std::size_t i = 0; i < screen.lines.size(); ++i)
        put_text(host.video(), left + 1, top + 1 + static_cast<int>(i), screen.lines[i],
                 colours.window, static_cast<int>(screen.lines[i].size()));
    Editing editing{host, screen, colours, window};
    common::run_key_loop<Editing>(kEditKeys, editing, [&editing] { return editing.next_key(); });
    host.close_window();
    return editing.stored;
}

}  // namespace gtd::tariff
