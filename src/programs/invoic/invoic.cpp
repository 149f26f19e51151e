/*
 * Runs one invoice job, picked by the host's start mode: create, edit, delete or print. A new
 * invoice takes a number from the counter, gets the supplier's data from the settings file and
 * goes to the editor. The other jobs begin with the chooser, which yields only a number; editing
 * and printing then load that file, while deleting needs nothing but its path. Failures are
 * reported to the operator in a message and do not change the exit code.
 */
#include "programs/invoic/invoic.hpp"

#include <optional>
#include <vector>

#include "documents/document_counters.hpp"
#include "documents/document_texts.hpp"
#include "documents/stored_document_chooser.hpp"
#include "formats/declaration_file.hpp"
#include "formats/document_store.hpp"
#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "programs/invoic/invoice_editor.hpp"
#include "programs/invoic/invoice_print.hpp"

namespace gtd::output {

namespace {

constexpr auto kNoInvoice = " На диске нет ни одной накладной "_cp;
constexpr auto kChooserTitle = " Н  А  К  Л  А  Д  Н  Ы  Е "_cp;
constexpr auto kChooserHeader = " Номер │ Д а т а  │   С у м м а    │      П о к у п а т е л ь"_cp;
constexpr auto kChooserHelp = "plachose    "_cp;
constexpr std::uint8_t kBar = "│"_cp[0];
// Also the least width payer_1 may have, since chooser_line takes its first 30 bytes.
constexpr std::size_t kPayerShown = 30;
// " NNNNN │ dd-mm-yy │ sum │ payer": each column with a blank on both sides.
constexpr std::size_t kChooserLine =
    1 + kInvoice.number.width + 3 + 8 + 3 + kInvoice.total.width + 3 + kPayerShown;
// The supplier from cnf\dekl.cnf: name lines (entries 1, 2) and the ОКПО code (entry 5).
constexpr std::size_t kSupplierEntry1 = 1, kSupplierEntry2 = 2, kSupplierCodeEntry = 5;

void append(std::vector<std::uint8_t>& line, ByteSpan bytes) {
    line.insert(line.end(), bytes.begin(), bytes.end());
}

// Builds the line in the order of the chooser's header; its parts must add up to kChooserLine,
// which is 48 plus the widths of the number and the total. An invoice that cannot be loaded gives
// an empty line and no message. The date is copied as one run of 8 bytes from the day's offset,
// separators included.
std::vector<std::uint8_t> chooser_line(Host& host, std::uint16_t number) {
    std::vector<std::uint8_t> line;
    auto invoice = load_invoice(host.dos().files, number);
    if (!invoice) return line;
    const auto& i = *invoice;
    using formats::field_bytes;
    line.push_back(' ');
    append(line, field_bytes(i, kInvoice.number));
    line.insert(line.end(), {' ', kBar, ' '});
    // dd-mm-yy as the form shows it.
    append(line, std::span(i).subspan(kInvoice.day.offset, 8));
    line.insert(line.end(), {' ', kBar, ' '});
    append(line, field_bytes(i, kInvoice.total));
    line.insert(line.end(), {' ', kBar, ' '});
    append(line, field_bytes(i, kInvoice.payer_1).first(kPayerShown));
    return line;
}

// The chooser calls back with a document number to get its line. The lambda refers to this
// function's host parameter, so it is valid only during the call.
std::optional<std::uint16_t> choose_invoice(Host& host) {
    return choose_stored_document(
        host,
        StoredDocuments{kInvoiceExtension, kNoInvoice, kChooserTitle, kChooserHeader, kChooserLine,
                        kChooserHelp, [&](std::uint16_t n) { return chooser_line(host, n); }});
}

// Fills in defaults, so it must run before the editor opens, where the operator can still change
// them. Without a readable settings file the invoice stays as it was, and an entry without a value
// leaves just its own field alone.
void put_supplier(Host& host, InvoiceImage& invoice) {
    auto stored = formats::read_file_start(host.dos().files, text::declarant_settings_path,
                                           formats::kSettingsFileMax);
    if (!stored.ok()) return;
    // The settings are stored scrambled, so entries can be looked up only in the descrambled copy.
    const auto plain = formats::descrambled(stored.value);
    const std::pair<std::size_t, InvoiceField> defaults[] = {
        {kSupplierEntry1, kInvoice.supplier_1},
        {kSupplierEntry2, kInvoice.supplier_2},
        {kSupplierCodeEntry, kInvoice.supplier_code},
    };
    for (const auto& [entry, field] : defaults)
        if (auto v = formats::settings_value(plain, entry, field.width))
            formats::put_field(invoice, field, *v);
}

// The number is taken before the form opens, because the new invoice and its file name both need
// it. Without a number there is no invoice to edit, so the job ends after the message.
void new_invoice_job(Host& host) {
    auto number = take_invoice_number(host);
    if (!number.ok()) {
        host.message(text::counter_error);
        return;
    }
    InvoiceImage invoice = new_invoice(number.value, host.dos().clock().date());
    put_supplier(host, invoice);
    edit_invoice(host, invoice, number.value);
}

// The stored invoice chosen, read; nullopt when none was chosen or it cannot be read.
std::optional<std::pair<std::uint16_t, InvoiceImage>> chosen_invoice(Host& host) {
    auto number = choose_invoice(host);
    // Leaving the chooser is no error and gets no message, unlike a failed read below.
    if (!number) return std::nullopt;
    // The chooser read the invoice only to build its line, so the chosen one is loaded again in
    // full.
    auto invoice = load_invoice(host.dos().files, *number);
    if (!invoice) {
        host.message(text::read_error);
        return std::nullopt;
    }
    return std::pair{*number, *invoice};
}

}  // namespace

// The host check comes first, since every job below needs the host for its screen and files.
int invoic_main(Host& host) {
    // The invoice program ends with 0 whatever happened, a missing host included.
    if (common::check_host(host, kInvoicName) != common::kExitNormal) return common::kExitNormal;
    switch (host.start_mode()) {
        case 0:
            new_invoice_job(host);
            break;
        case 1:
            // The chosen number goes along as the file number, so saving writes back to the same
            // file.
            if (auto chosen = chosen_invoice(host))
                edit_invoice(host, chosen->second, chosen->first);
            break;
        case 2:
            // The conditions run from left to right: no question without a choice, no removal
            // without a yes. The message therefore appears only when a removal was tried and
            // failed.
            if (auto number = choose_invoice(host);
                number && host.ask_yes_no(text::delete_question) == answer::yes &&
                host.dos().files.remove(document_path(*number, kInvoiceExtension)) !=
                    dos::error::none)
                host.message(text::write_error);
            break;
        case 3:
            // Prints the image as loaded, without opening the editor.
            if (auto chosen = chosen_invoice(host)) print_invoice(host, chosen->second);
            break;
        default:
            break;
    }
    return common::kExitNormal;
}

}  // namespace gtd::output
