/*
 * Draws a full-screen form over a document's raw bytes and runs the operator's walk through its
 * fields. fill_in paints the picture and the fields, then hands a Filling to run_field_walk, which
 * calls back edit_place, clicked_place, left_place and program_key. The fields have no buffers of
 * their own: editing goes straight into the document's bytes, and drawing reads them from there,
 * so after outside changes to the document the caller must draw the fields again.
 */
#include "documents/fill_in_form.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "documents/document_texts.hpp"
#include "kit/field_walk.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/screen_routines.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::output {

namespace {

// The lines of a field lie one after another in the document with no separators, so a field 30
// wide with 3 lines takes 90 bytes.
std::size_t place_size(const FormPlace& p) {
    return std::size_t{p.width} * p.lines;
}

// The place's bytes, or an empty span when the document is too short for it.
MutableBytes bytes_of_place(MutableBytes document, const FormPlace& p) {
    // A field that ends exactly at the document's end still fits: offset 90 and size 10 in a
    // document of 100 bytes.
    if (p.offset + place_size(p) > document.size()) return {};
    return document.subspan(p.offset, place_size(p));
}

void show_place(Host& host, const FillInForm& form, ByteSpan document, const FormPlace& p) {
    if (p.offset + place_size(p) > document.size()) return;
    auto& video = host.video();
    for (std::uint8_t line = 0; line < p.lines; ++line)
        for (std::uint8_t i = 0; i < p.width; ++i) {
            // For offset 100 and width 20, the fourth character of the second line is byte 100 + 1
            // * 20 + 3 = 123.
            const std::uint8_t ch = document[p.offset + std::size_t{line} * p.width + i];
            // Only the screen gets the fill character; the document keeps its spaces.
            const std::uint8_t shown[] = {ch == ' ' ? form.fill : ch};
            video.put(p.column + i, p.row + line, shown, form.field_colour);
        }
}

// The field under a click, if any.
std::optional<std::size_t> place_at(const FillInForm& form, int column, int row) {
    for (std::size_t i = 0; i < form.places.size(); ++i) {
        const FormPlace& p = form.places[i];
        // The right and bottom bounds are exclusive: a field at column 10 with width 5 takes
        // clicks on columns 10 to 14.
        if (column >= p.column && column < p.column + p.width && row >= p.row &&
            row < p.row + p.lines)
            return i;
    }
    return std::nullopt;
}

}  // namespace

void show_places(Host& host, const FillInForm& form, ByteSpan document) {
    for (const FormPlace& p : form.places) show_place(host, form, document, p);
    // Drawn after the editable fields, so a computed place wins where the two overlap.
    for (const FormPlace& p : form.shown) show_place(host, form, document, p);
    host.refresh();
}

void show_form(Host& host, const FillInForm& form, ByteSpan document) {
    auto& video = host.video();
    for (int row = 0; row < common::kKeyLineRow; ++row) {
        // Every row is padded to the full width, and rows beyond the picture are blank, so nothing
        // of the previous screen shows through. The key label row is left alone.
        std::vector<std::uint8_t> line(screen::kColumns, ' ');
        if (static_cast<std::size_t>(row) < form.screen.size()) {
            auto text = cp866::encode(form.screen[static_cast<std::size_t>(row)]);
            std::copy_n(text.begin(), std::min(text.size(), line.size()), line.begin());
        }
        video.put(0, row, line, form.picture_colour);
    }
    show_places(host, form, document);
}

namespace {

// The form as the walk goes through it.
struct Filling {
    Host& host;
    const FillInForm& form;
    MutableBytes document;
    const FormHandlers& handlers;
    common::FieldWalk walk;
};

FieldEditEnd edit_place(Filling& f, int index, bool resume) {
    const FormPlace& p = f.form.places[static_cast<std::size_t>(index)];
    const FieldEditEnd end = f.host.edit_field(FieldEdit{.column = p.column,
                                                         .row = p.row,
                                                         .text = bytes_of_place(f.document, p),
                                                         .width = p.width,
                                                         .lines = p.lines,
                                                         .digits_only = p.digits_only,
                                                         .resume = resume});
    // Drawn again so that blanks left by the edit show as the fill character and the field has its
    // normal colour.
    show_place(f.host, f.form, f.document, p);
    return end;
}

int clicked_place(const Filling& f, const MouseState& m) {
    const auto clicked = place_at(f.form, m.column, m.row);
    return clicked ? static_cast<int>(*clicked) : -1;
}

void left_place(Filling& f, int index) {
    if (f.handlers.left) f.handlers.left(static_cast<std::size_t>(index));
}

// The handler gets a copy of the field index and may change it. The result is limited to the last
// field, so 7 in a form of five fields becomes 4. The subtraction relies on fill_in having refused
// a form without fields.
common::Step program_key(Filling& f, key::Code k) {
    if (!f.handlers.key) return common::Step::go_on;
    auto current = static_cast<std::size_t>(f.walk.current);
    const common::Step step = f.handlers.key(k, current);
    f.walk.current = static_cast<int>(std::min(current, f.form.places.size() - 1));
    return step;
}

}  // namespace

void fill_in(Host& host, const FillInForm& form, MutableBytes document,
             const FormHandlers& handlers) {
    if (form.places.empty()) return;
    show_form(host, form, document);
    Filling filling{host, form, document, handlers,
                    common::FieldWalk{.count = static_cast<int>(form.places.size()),
                                      .resume_rule = common::Resume::after_form_key}};
    run_field_walk<Filling>(host, filling.walk,
                            common::FormFields<Filling>{edit_place, clicked_place, left_place}, {},
                            filling, program_key);
}

// Any key other than Esc saves without asking, so a form's handler must pass only its ending keys
// here.
common::Step save_and_leave(Host& host, key::Code k, const std::function<bool()>& save) {
    if (k == key::Esc) {
        const auto answered = host.ask_yes_no(text::save_question);
        if (answered == answer::no) return common::Step::end;
        // Neither yes nor no was answered: the form stays open and save is not called.
        if (answered != answer::yes) return common::Step::go_on;
    }
    return save() ? common::Step::end : common::Step::go_on;
}

}  // namespace gtd::output
