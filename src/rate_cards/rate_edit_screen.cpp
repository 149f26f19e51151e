/*
 * Runs a rate screen as an editable window: edit_screen centres it, draws the template and lets
 * run_field_walk move between the fields until a key ends it. The walk calls back into edit_field
 * and field_at, which pass the window, and for editing the colours, from Editing to the two
 * exported helpers. The editor works on the spans that text_of returns, so the result says whether
 * F9 ended the editing, not what changed.
 */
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
};

FieldEditEnd edit_field(Editing& e, int n, bool resume) {
    const RateCardField& f = e.field(n);
    return edit_card_field(e.host, e.window, f, e.screen.text_of(f), e.colours, resume);
}

int field_at(const Editing& e, const MouseState& m) {
    return card_field_at(e.screen.fields, e.window, m);
}

// F9 is the one key that marks the result as stored; Esc and F10 end the walk with stored left
// false.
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

FieldEditEnd edit_card_field(Host& host, Rect window, const RateCardField& f,
                             std::span<std::uint8_t> text, EditColours colours, bool resume) {
    const auto paint = [&](std::uint8_t colour) {
        put_text(host.video(), window.left + f.column, window.top + f.row, text, colour, f.width);
    };
    // The field is lit before the editor starts and put back to the window colour after it, so the
    // field being edited stands out.
    paint(colours.field);
    FieldEdit edit{static_cast<std::uint8_t>(window.left + f.column),
                   static_cast<std::uint8_t>(window.top + f.row), text, f.width};
    edit.resume = resume;
    const FieldEditEnd ended = host.edit_field(edit);
    paint(colours.window);
    return ended;
}

// A click on a field makes it current (the last of fields that overlap).
int card_field_at(std::span<const RateCardField> fields, Rect window, const MouseState& m) {
    // The -1 stays when no field is hit. The right edge is exclusive: a field at screen column 20
    // with width 7 takes clicks on 20 to 26.
    int at = -1;
    for (int n = 0; n < static_cast<int>(fields.size()); ++n) {
        const RateCardField& f = fields[static_cast<std::size_t>(n)];
        if (m.row == window.top + f.row && m.column >= window.left + f.column &&
            m.column < window.left + f.column + f.width)
            at = n;
    }
    return at;
}

bool edit_screen(Host& host, EditScreen& screen, EditColours colours) {
    // The width comes from the first line, so there must be at least one and the others must not
    // be longer. 64 characters give 65: the frame stands at left and left + 65, with the 64 text
    // columns between.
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
