#include "documents/fill_in_form.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "documents/document_texts.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/screen_routines.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::output {

namespace {

std::size_t place_size(const FormPlace& p) {
    return std::size_t{p.width} * p.lines;
}

// The place's bytes, or an empty span when the document is too short for it.
MutableBytes bytes_of_place(MutableBytes document, const FormPlace& p) {
    if (p.offset + place_size(p) > document.size()) return {};
    return document.subspan(p.offset, place_size(p));
}

void show_place(Host& host, const FillInForm& form, ByteSpan document, const FormPlace& p) {
    if (p.offset + place_size(p) > document.size()) return;
    auto& video = host.video();
    for (std::uint8_t line = 0; line < p.lines; ++line)
        for (std::uint8_t i = 0; i < p.width; ++i) {
            const std::uint8_t ch = document[p.offset + std::size_t{line} * p.width + i];
            const std::uint8_t shown[] = {ch == ' ' ? form.fill : ch};
            video.put(p.column + i, p.row + line, shown, form.field_colour);
        }
}

// The field under a click, if any.
std::optional<std::size_t> place_at(const FillInForm& form, int column, int row) {
    for (std::size_t i = 0; i < form.places.size(); ++i) {
        const FormPlace& p = form.places[i];
        if (column >= p.column && column < p.column + p.width && row >= p.row &&
            row < p.row + p.lines)
            return i;
    }
    return std::nullopt;
}

}  // namespace

void show_places(Host& host, const FillInForm& form, ByteSpan document) {
    for (const FormPlace& p : form.places) show_place(host, form, document, p);
    for (const FormPlace& p : form.shown) show_place(host, form, document, p);
    host.refresh();
}

void show_form(Host& host, const FillInForm& form, ByteSpan document) {
    auto& video = host.video();
    for (int row = 0; row < common::kKeyLineRow; ++row) {
        std::vector<std::uint8_t> line(screen::kColumns, ' ');
        if (static_cast<std::size_t>(row) < form.screen.size()) {
            auto text = cp866::encode(form.screen[static_cast<std::size_t>(row)]);
            std::copy_n(text.begin(), std::min(text.size(), line.size()), line.begin());
        }
        video.put(0, row, line, form.picture_colour);
    }
    show_places(host, form, document);
}

void fill_in(Host& host, const FillInForm& form, MutableBytes document,
             const FormHandlers& handlers) {
    if (form.places.empty()) return;
    show_form(host, form, document);
    std::size_t current = 0;
    bool resume = false;  // a program key keeps the cursor where it was
    const std::size_t count = form.places.size();
    for (;;) {
        const FormPlace& p = form.places[current];
        const FieldEditEnd end = host.edit_field(FieldEdit{.column = p.column,
                                                           .row = p.row,
                                                           .text = bytes_of_place(document, p),
                                                           .width = p.width,
                                                           .lines = p.lines,
                                                           .digits_only = p.digits_only,
                                                           .resume = resume});
        show_place(host, form, document, p);
        const std::size_t was = current;
        resume = false;
        // A click on a place makes it current; a click that stands for no key does nothing.
        const key::Code k = common::key_of_edit(host, end, [&](const MouseState& m) -> key::Code {
            if (auto clicked = place_at(form, m.column, m.row)) current = *clicked;
            return 0;
        });
        if (end.mouse && k == 0) {
            if (handlers.left && current != was) handlers.left(was);
            continue;
        }
        if (k == key::Tab || k == key::Enter || k == key::Down) {
            current = (current + 1) % count;
        } else if (k == key::ShiftTab || k == key::Up) {
            current = (current + count - 1) % count;
        } else {
            if (handlers.left) handlers.left(was);
            if (handlers.key && handlers.key(k, current) == FormNext::leave) return;
            current = std::min(current, count - 1);
            resume = current == was;
            continue;
        }
        if (handlers.left) handlers.left(was);
    }
}

FormNext save_and_leave(Host& host, key::Code k, const std::function<bool()>& save) {
    if (k == key::Esc) {
        const auto answered = host.ask_yes_no(text::save_question);
        if (answered == answer::no) return FormNext::leave;
        if (answered != answer::yes) return FormNext::stay;
    }
    return save() ? FormNext::leave : FormNext::stay;
}

}  // namespace gtd::output
