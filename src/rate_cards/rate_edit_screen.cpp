#include "rate_cards/rate_edit_screen.hpp"

#include "kit/field_walk.hpp"
#include "tariff_tree/tree_browser.hpp"

namespace gtd::tariff {

namespace {

using common::Step;

struct Editing {
    Host& host;
    EditScreen& screen;
    EditColours colours;
    Rect window;
    bool stored = false;

    const RateCardField& field(int n) const { return screen.fields[static_cast<std::size_t>(n)]; }
    void paint(int n, std::uint8_t colour) {
        const RateCardField& f = field(n);
        put_text(host.video(), window.left + f.column, window.top + f.row, screen.text_of(f),
                 colour, f.width);
    }
};

FieldEditEnd edit_field(Editing& e, int n, bool resume) {
    const RateCardField& f = e.field(n);
    e.paint(n, e.colours.field);
    FieldEdit edit{static_cast<std::uint8_t>(e.window.left + f.column),
                   static_cast<std::uint8_t>(e.window.top + f.row), e.screen.text_of(f), f.width};
    edit.resume = resume;
    const FieldEditEnd ended = e.host.edit_field(edit);
    e.paint(n, e.colours.window);
    return ended;
}

// A click on a field makes it current.
int field_at(const Editing& e, const MouseState& m) {
    int at = -1;
    for (int n = 0; n < static_cast<int>(e.screen.fields.size()); ++n) {
        const RateCardField& f = e.field(n);
        if (m.row == e.window.top + f.row && m.column >= e.window.left + f.column &&
            m.column < e.window.left + f.column + f.width)
            at = n;
    }
    return at;
}

constexpr common::KeyAction<Editing> kEditKeys[] = {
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
    common::FieldWalk walk{.count = static_cast<int>(screen.fields.size())};
    common::run_field_walk<Editing>(host, walk, common::FormFields<Editing>{edit_field, field_at},
                                    kEditKeys, editing);
    host.close_window();
    return editing.stored;
}

}  // namespace gtd::tariff
