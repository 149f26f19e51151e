#pragma once
// One screen of rate fields edited in place: a template of lines, which is the screen's display
// buffer, and its fields in editing order. The rate editor shows the rate card's screens of one
// code, its group screens and its print screen this way.
#include <cstdint>
#include <span>
#include <vector>

#include "hostapi/host.hpp"
#include "kit/key_labels.hpp"
#include "rate_cards/rate_card_screens.hpp"

namespace gtd::tariff {

struct EditScreen {
    std::vector<std::vector<std::uint8_t>> lines;  // each blank-padded to the first's width
    std::vector<RateCardField> fields;             // in editing order
    std::vector<std::uint8_t> title;               // empty: none
    std::span<const common::KeyLabel> labels;
    std::span<const std::uint8_t, 12> help_topic;

    // A field's text inside the template.
    std::span<std::uint8_t> text_of(const RateCardField& f) {
        return std::span(lines[f.row - 1u]).subspan(f.column - 1u, f.width);
    }
};

struct EditColours {
    std::uint8_t window, field;
};

// One field of a screen in `window` edited: drawn in the field colour while the field editor
// runs on `text`, in the window colour after.
FieldEditEnd edit_card_field(Host& host, Rect window, const RateCardField& f,
                             std::span<std::uint8_t> text, EditColours colours, bool resume);
// The field of `fields` under a click in `window`; -1: none.
int card_field_at(std::span<const RateCardField> fields, Rect window, const MouseState& m);

// The screen in a window sized on its template and centred on the screen, its fields edited
// until F9 (true) or Esc / F10 (false). The window is closed again; the labels are left blank
// but for the screen's own.
bool edit_screen(Host& host, EditScreen& screen, EditColours colours);

}  // namespace gtd::tariff
