/*
 * Prints a payment order in the asked number of copies, once the printer is ready or the operator
 * goes on regardless.
 */
#include "output/payment_order_print.hpp"

#include "common/amount_in_words.hpp"
#include "output/payment_order_form.hpp"
#include "output/print_submission.hpp"

namespace gtd::output {

bool print_order(Host& host, OrderRecord& order, std::uint8_t copies) {
    if (copies == 0) return false;
    if (printer_readiness(host) != kDone) return false;
    // The words are written into the caller's order, and before filled() puts that record into the
    // template.
    common::amount_in_words(host, formats::field_bytes(order, kOrder.amount),
                            formats::field_bytes(order, kOrder.amount_in_words));
    const bool laser = printer_kind(host).laser;
    const Drawing& drawing = order_drawing();
    const auto bytes =
        filled(laser ? laser_template(drawing) : dot_matrix_template(drawing), order);
    const std::uint16_t document = order_number(order);
    // On a laser printer the form file goes ahead of the bytes of every copy.
    for (std::uint8_t copy = 0; copy < copies; ++copy) {
        if (laser) submit_file(host, kOrderLaserFormPath, document);
        submit_bytes(host, bytes, document);
    }
    return true;
}

}  // namespace gtd::output
