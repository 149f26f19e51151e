#include "programs/declar/payment_order_print.hpp"

#include "customs/amount_in_words.hpp"
#include "formats/payment_order_form.hpp"
#include "kit/print_stream.hpp"
#include "printing/printer_readiness.hpp"

namespace gtd::output {

Printed print_order(Host& host, OrderRecord& order, std::uint8_t copies, std::uint16_t document) {
    if (copies == 0) return Printed::not_printed;
    PrinterSetup setup;
    switch (ready_for_printing(host, setup)) {
        case Readiness::declined:
            return Printed::not_printed;
        case Readiness::no_parameters:
            host.message(kNoPrintParameters);
            return Printed::not_printed;
        case Readiness::ready:
            break;
    }
    const auto amount = formats::field_bytes(order, kOrder.amount);
    common::amount_in_words(host, amount, formats::field_bytes(order, kOrder.amount_in_words));
    auto stream =
        common::PrintStream::to_spooler(host, document != 0 ? document : order_number(order));
    const bool laser = stream.printer().laser();
    // The order's bytes and, after them, the two lines of words the printer gets.
    std::vector<std::uint8_t> printed(order.begin(), order.end());
    printed.resize(kPrintedOrderSize, ' ');
    const auto words = std::span(printed).subspan(kPrintedWordsAt);
    const MutableBytes lines[] = {words.first(laser ? kWordsLine1Laser : kWordsLine1DotMatrix),
                                  words.subspan(kWordsLine1Laser, kWordsLine2)};
    common::amount_in_words_lines(host, amount, lines);
    const Drawing& drawing = order_drawing();
    const auto bytes =
        filled(laser ? laser_template(drawing) : dot_matrix_template(drawing), printed);
    for (std::uint8_t copy = 0; copy < copies && !stream.failed(); ++copy) {
        if (laser) stream.submit_file(kOrderLaserFormPath);
        stream.put(bytes).submit();
    }
    if (!stream.failed()) return Printed::spooled;
    host.message(common::kDiskWriteError);
    return Printed::refused;
}

}  // namespace gtd::output
