// Stored payment orders and invoices as read from disk: any bytes in doc\00001.imp and
// doc\00001.imn give a whole record, a chooser number, and filled print templates.
#include <cstdint>

#include "programs/declar/payment_order_form.hpp"
#include "programs/declar/payment_order_record.hpp"
#include "programs/invoic/invoice_image.hpp"
#include "programs/invoic/invoice_print.hpp"
#include "scratch_root.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gtd::output;
    scratch::put_file("doc", "00001.imp", {data, size});
    scratch::put_file("doc", "00001.imn", {data, size});
    auto files = scratch::files();
    auto order = load_order(files, 1);
    if (!order) __builtin_trap();
    (void)order_number(*order);
    const auto printed = filled(dot_matrix_template(order_drawing()), *order);
    if (printed.size() != dot_matrix_template(order_drawing()).bytes.size()) __builtin_trap();
    auto invoice = load_invoice(files, 1);
    if (!invoice) __builtin_trap();
    recalculate_invoice(*invoice);
    (void)filled(laser_template(invoice_drawing()), *invoice);
    return 0;
}
