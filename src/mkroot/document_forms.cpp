/*
 * Renders the payment order and invoice drawings as laser forms and writes each to its own path.
 * The first failed write ends the work with that path in the message; a form written before it
 * stays.
 */
#include "mkroot/document_forms.hpp"

#include "formats/invoice_form.hpp"
#include "formats/payment_order_form.hpp"
#include "mkroot/diagnostic.hpp"

namespace gtd::mkroot {

Built<> write_document_forms(dos::Files& files) {
    const struct {
        std::string_view path;
        const output::Drawing& drawing;
    } forms[] = {
        {output::kOrderLaserFormPath, output::order_drawing()},
        {output::kInvoiceLaserFormPath, output::invoice_drawing()},
    };
    for (const auto& form : forms)
        if (files.write_file(form.path, output::laser_form(form.drawing)) != dos::error::none) {
            return dos::failure("cannot write " + std::string(form.path));
        }
    return {};
}

}  // namespace gtd::mkroot
