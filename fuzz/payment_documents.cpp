// Stored payment orders and invoices as read from disk: any bytes in doc\00001.imp and
// doc\00001.imn give a whole record, a chooser number, and filled print templates.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "customs/invoice_vat.hpp"
#include "formats/invoice_image.hpp"
#include "formats/payment_order_form.hpp"
#include "formats/payment_order_record.hpp"
#include "programs/invoic/invoice_print.hpp"

namespace {

const std::filesystem::path& root() {
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("gtd-fuzz-documents-" + std::to_string(getpid()));
        std::filesystem::create_directories(p / "doc");
        return p;
    }();
    return path;
}

void put(const char* name, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(root() / "doc" / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gtd::output;
    put("00001.imp", data, size);
    put("00001.imn", data, size);
    gtd::dos::Files files(gtd::dos::DriveMap{root(), root() / "a", root() / "b"});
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
