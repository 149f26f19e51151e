#include "programs/invoic/invoice_print.hpp"

#include <vector>

#include "customs/amount_in_words.hpp"
#include "formats/declaration_counter.hpp"
#include "kit/print_stream.hpp"

namespace gtd::output {

namespace {

constexpr std::size_t kFirstLine = 3, kLineBytes = 79;  // 77 characters and CR LF
// One sixth of an inch between lines: m units of the printer's line spacing, and half again.
constexpr std::uint8_t kSpacing9Pin = 24, kSpacing24Pin = 20;

struct InvoiceDrawing {
    std::vector<Stroke> strokes;
    std::vector<PlaceSource> sources;
    std::vector<std::string> lines;  // UTF-8 captions, one a row
    Drawing drawing;
};

std::uint8_t row_of(std::size_t offset) {
    return static_cast<std::uint8_t>((offset - kFirstLine) / kLineBytes);
}
std::uint8_t column_of(std::size_t offset) {
    return static_cast<std::uint8_t>((offset - kFirstLine) % kLineBytes);
}

// Filled in place once: the drawing's spans point into the vectors beside it.
void make_drawing(InvoiceDrawing& d) {
    const InvoiceImage blank = blank_invoice();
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
    for (std::uint8_t row = 0; row < d.lines.size(); ++row)
        d.strokes.push_back({row, 0, Ink::text, {}});
    for (std::uint8_t i = 0; i < d.sources.size(); ++i)
        d.strokes.push_back(
            {row_of(d.sources[i].offset), column_of(d.sources[i].offset), Ink::place, {}, i});
    for (std::size_t row = 0; row < d.lines.size(); ++row) d.strokes[row].text = d.lines[row];
    d.drawing = Drawing{d.strokes, d.sources, static_cast<std::uint8_t>(kLineBytes - 2),
                        static_cast<std::uint8_t>(d.lines.size())};
}

}  // namespace

const Drawing& invoice_drawing() {
    static InvoiceDrawing drawing;
    static const bool made = (make_drawing(drawing), true);
    (void)made;
    return drawing.drawing;
}

Printed print_invoice(Host& host, InvoiceImage& invoice) {
    if (host.printer_ready() != 0) return Printed::not_printed;
    const auto number =
        formats::parse_number_digits(formats::field_bytes(invoice, kInvoice.number));
    auto stream =
        common::PrintStream::to_spooler(host, static_cast<std::uint16_t>(number.value_or(0)));
    const std::uint8_t m = stream.printer().pins24() ? kSpacing24Pin : kSpacing9Pin;
    invoice[kSpacingByte] = static_cast<std::uint8_t>(m + m / 2);
    invoice[kSpacingResetByte] = m;
    // One line: the words, else with "грн." and "коп.", else in figures; never cut in a word.
    const MutableBytes words[] = {formats::field_bytes(invoice, kInvoice.amount_in_words)};
    common::amount_in_words_lines(host, formats::field_bytes(invoice, kInvoice.total), words);
    // The image is its own dot-matrix printout; a laser printer gets the form, then the data.
    if (stream.printer().laser()) {
        stream.submit_file(kInvoiceLaserFormPath);
        stream.put(filled(laser_template(invoice_drawing()), invoice));
    } else {
        stream.put(invoice);
    }
    if (stream.submit()) return Printed::spooled;
    host.message(common::kDiskWriteError);
    return Printed::refused;
}

}  // namespace gtd::output
