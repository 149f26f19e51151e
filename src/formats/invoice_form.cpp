/*
 * Derives the laser form of the invoice from the blank invoice image, so captions and field places
 * follow the same offsets as the stored document. The image is split into rows for the captions,
 * the fields become places, and both are joined into one drawing that is built on the first call
 * and shared afterwards.
 */
#include "formats/invoice_form.hpp"

#include <string>
#include <vector>

#include "platform/text/cp866.hpp"

namespace gtd::output {

namespace {

constexpr std::size_t kFirstLine = 3, kLineBytes = 79;  // 77 characters and CR LF

struct InvoiceDrawing {
    std::vector<Stroke> strokes;
    std::vector<PlaceSource> sources;
    std::vector<std::string> lines;  // UTF-8 captions, one a row
    Drawing drawing;
};

// Offset 3 is row 0, column 0 and offset 82 is row 1, column 0. This holds only while every row
// above the field takes 79 bytes; the last row may be shorter.
std::uint8_t row_of(std::size_t offset) {
    return static_cast<std::uint8_t>((offset - kFirstLine) / kLineBytes);
}
std::uint8_t column_of(std::size_t offset) {
    return static_cast<std::uint8_t>((offset - kFirstLine) % kLineBytes);
}

// Filled in place once: the drawing's spans point into the vectors beside it.
void make_drawing(InvoiceDrawing& d) {
    const InvoiceImage blank = blank_invoice();
    // After the last row the position is 1735, so the four closing printer bytes are not taken for
    // a row.
    for (std::size_t at = kFirstLine; at + 2 <= kInvoiceSize - 4;) {
        std::size_t end = at;
        while (end < kInvoiceSize && blank[end] != '\r') ++end;
        d.lines.push_back(cp866::decode(std::span(blank).subspan(at, end - at)));
        at = end + 2;
    }
    auto add = [&](InvoiceField f, std::uint8_t length) {
        d.sources.push_back({f.offset, static_cast<std::uint8_t>(f.width), length});
    };
    for (const auto& f : kInvoiceScreenFields) {
        // The day's place is 8 characters long and already covers the month and the year; places
        // of their own would print them twice.
        if (f.field.offset == kInvoice.month.offset || f.field.offset == kInvoice.year.offset)
            continue;
        if (f.field.offset == kInvoice.day.offset) {
            add(f.field, 8);  // dd-mm-yy with the form's dashes
            continue;
        }
        add(f.field, static_cast<std::uint8_t>(f.field.width));
    }
    add(kInvoice.vat, static_cast<std::uint8_t>(kInvoice.vat.width));
    add(kInvoice.total, static_cast<std::uint8_t>(kInvoice.total.width));
    add(kInvoice.amount_in_words, static_cast<std::uint8_t>(kInvoice.amount_in_words.width));
    // The row strokes go in first, so stroke number and row number agree when the texts are set
    // below.
    for (std::uint8_t row = 0; row < d.lines.size(); ++row)
        d.strokes.push_back({row, 0, Ink::text, {}});
    for (std::uint8_t i = 0; i < d.sources.size(); ++i)
        d.strokes.push_back(
            {row_of(d.sources[i].offset), column_of(d.sources[i].offset), Ink::place, {}, i});
    for (std::size_t row = 0; row < d.lines.size(); ++row) d.strokes[row].text = d.lines[row];
    // Made last, when the vectors have their final size: growing them later would move what the
    // drawing points to.
    d.drawing = Drawing{d.strokes, d.sources, static_cast<std::uint8_t>(kLineBytes - 2),
                        static_cast<std::uint8_t>(d.lines.size())};
}

}  // namespace

const Drawing& invoice_drawing() {
    static InvoiceDrawing drawing;
    // The static initializer runs make_drawing just once, on the object in its final place; a
    // copied InvoiceDrawing would still point into the vectors of the first.
    static const bool made = (make_drawing(drawing), true);
    (void)made;
    return drawing.drawing;
}

}  // namespace gtd::output
