#pragma once
// A full-screen form with fields to fill in, as the payment order and invoice editors show
// it: the screen image, the fields drawn over it with a fill character in their empty places,
// and the walk from field to field (Tab, Enter and Down forward, Shift-Tab and Up back, both
// round the ends; a click selects a field, a click on row 24 acts as that key, a right click
// as Esc). Every other key goes to the program.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/key_loop.hpp"

namespace gtd::output {

struct FormPlace {
    std::uint16_t offset = 0;  // in the document's bytes
    std::uint8_t width = 0, lines = 1;
    std::uint8_t column = 0, row = 0;
    bool digits_only = false;
};

struct FillInForm {
    std::span<const std::string_view> screen;  // up to 24 rows of UTF-8 text
    std::span<const FormPlace> places;
    std::span<const FormPlace> shown = {};  // computed places, drawn but not edited
    std::uint8_t fill = 0xB0;               // "░"
    std::uint8_t picture_colour = 0x17, field_colour = 0x1E;
};

struct FormHandlers {
    // A key that is not movement; `current` may be changed; Step::end leaves the form.
    // nullptr: such keys are ignored.
    std::function<common::Step(key::Code, std::size_t& current)> key;
    // After the operator leaves field `index` (by moving or by a program key).
    std::function<void(std::size_t index)> left;
};

// Draws the form and lets the operator fill in `document` until a handler says leave.
void fill_in(Host& host, const FillInForm& form, MutableBytes document,
             const FormHandlers& handlers);

// The ending keys of a stored document's form: F10 saves and leaves; Esc asks the save question
// (yes saves and leaves, no leaves, Esc stays). A failed save stays in the form.
common::Step save_and_leave(Host& host, key::Code k, const std::function<bool()>& save);

// A key of a form's table: a tool or a nested program over the form (Tool(host)), the form
// drawn again after it (editing.redraw()); the form goes on.
template <void (*Tool)(Host&), class Editing>
common::Step then_redraw(Editing& editing) {
    Tool(editing.host);
    editing.redraw();
    return common::Step::go_on;
}

// The fields drawn again from the document (after a recalculation or a nested program).
void show_places(Host& host, const FillInForm& form, ByteSpan document);
// The screen image and the fields drawn again.
void show_form(Host& host, const FillInForm& form, ByteSpan document);

}  // namespace gtd::output
