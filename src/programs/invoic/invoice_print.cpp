#include "programs/invoic/invoice_print.hpp"

#include <vector>

#include "customs/amount_in_words.hpp"
#include "formats/declaration_counter.hpp"
#include "kit/print_stream.hpp"

namespace gtd::output {

namespace {

// One sixth of an inch between lines: m units of the printer's line spacing, and half again.
constexpr std::uint8_t kSpacing9Pin = 24, kSpacing24Pin = 20;

}  // namespace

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
