/*
 * Lets the operator fill in one invoice on a full-screen form and saves it under a fixed file
 * number. The form's places come from kInvoiceScreenFields, and fill_in runs the input, passing
 * keys to the kInvoiceKeys table and reporting each field that is left. Leaving a field that
 * affects the sums recalculates the invoice and shows the values again. All of this works on the
 * caller's InvoiceImage directly, so changes stay in it even when nothing was saved.
 */
#include "programs/invoic/invoice_editor.hpp"

#include <algorithm>
#include <array>

#include "documents/document_texts.hpp"
#include "documents/fill_in_form.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/screen_routines.hpp"
#include "kit/tool_keys.hpp"
#include "printing/printer_readiness.hpp"
#include "programs/invoic/invoice_print.hpp"

namespace gtd::output {

namespace {

constexpr auto kHelpTopic = "factmod     "_cp;

// The invoice's screen; the fields (kInvoiceScreenFields) are drawn over it.
constexpr std::string_view kScreen[] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                              Н А К Л А Д Н А Я                               ║",
    "╟──────────────────────────────────────────────────────────────────────────────╢",
    "║                                                                              ║",
    "║ Накладная N                         от    -  -                               ║",
    "║                                                                              ║",
    "║ ПОСТАВЩИК                                                                    ║",
    "║ Наимен.                                            ОКПО                      ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║ Плательщик                                                                   ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║ Получатель                                                                   ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║ Через                                       Доверен.N                        ║",
    "║                                                                              ║",
    "║ Товар                                                                        ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║ Цена                                    Количество                           ║",
    "║ Ед.изм.                                 Сумма                                ║",
    "║ НДС                                     Итого                                ║",
};

// Turns the invoice's field table into form places at compile time, in the same order. That order
// is a rule: the index fill_in reports is used in InvoiceEditing::left to look up
// kInvoiceScreenFields again. The width is narrowed to one byte, so a screen field must not be
// wider than 255. The last value is true for fields that are not stored as text.
constexpr std::array<FormPlace, kInvoiceScreenFields.size()> invoice_places() {
    std::array<FormPlace, kInvoiceScreenFields.size()> places{};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto& f = kInvoiceScreenFields[i];
        places[i] =
            FormPlace{f.field.offset, static_cast<std::uint8_t>(f.field.width),   1, f.column,
                      f.row,          f.field.encoding != formats::Encoding::text};
    }
    return places;
}
constexpr auto kPlaces = invoice_places();
// The VAT and the total, computed.
constexpr FormPlace kShown[] = {
    {kInvoice.vat.offset, static_cast<std::uint8_t>(kInvoice.vat.width), 1, 10, 23},
    {kInvoice.total.offset, static_cast<std::uint8_t>(kInvoice.total.width), 1, 54, 23},
};

// The form has three layers: the fixed screen text, the places the operator fills in, and the
// computed VAT and total, which are shown but cannot be entered.
constexpr FillInForm kForm{kScreen, kPlaces, kShown};

constexpr common::KeyLabel kKeyLabels[] = {
    {1, "Помощь"_cp}, {2, "Выбор "_cp}, {3, "Календ"_cp}, {4, "Вычисл"_cp}, {5, "Печать"_cp},
    {6, "Режим "_cp}, {7, "Отмена"_cp}, {8, "Статус"_cp}, {9, "MS-DOS"_cp}, {10, "Выход "_cp},
};

// Clearing first removes labels left by whatever was shown before; redraw() relies on this after a
// tool has run.
void show_key_labels(Host& host) {
    host.clear_key_labels();
    common::set_key_labels(host, kKeyLabels);
}

// The state of one edit_invoice call, handed to each key action. It holds references, so the host
// and the invoice must outlive it.
struct InvoiceEditing {
    Host& host;
    InvoiceImage& invoice;
    std::uint16_t file_number = 0;  // the file it was opened from or numbered for
    // Set by the first successful save and not reset by a later failed one: it tells that the file
    // was written, not that it matches the form.
    bool saved = false;

    // Writes under file_number, whatever number the form shows by now. A failure is shown to the
    // operator and returned as false, so that the leaving code knows the invoice is not on disk.
    bool save() {
        if (save_invoice(host.dos().files, file_number, invoice) == dos::error::none)
            return saved = true;
        host.message(text::write_error);
        return false;
    }

    // Restores the labels as well as the form, since a tool may have replaced both.
    void redraw() {
        show_key_labels(host);
        show_form(host, kForm, invoice);
    }

    // The namespace name is needed: inside the struct the plain name would find this member and
    // not the free function. The key is passed on because F10 and Esc share this path.
    common::Step save_and_leave(key::Code k) {
        return output::save_and_leave(host, k, [this] { return save(); });
    }

    // Most fields do not affect the sums and need no work here. For the others the recalculation
    // has to come before the drawing, or the old VAT and total would be shown; only the places are
    // redrawn, not the fixed screen text.
    void left(std::size_t index) {
        if (!kInvoiceScreenFields[index].recalculates) return;
        recalculate_invoice(invoice);
        show_places(host, kForm, invoice);
    }
};

using common::Step;

// Binds the tool as a template argument, which gives each tool a plain function taking only the
// host, the form then_redraw can wrap in the key table.
template <common::Tool T>
void tool(Host& host) {
    common::run_tool(host, T);
}

// The lambdas capture nothing, so the table can be constant; what they work on arrives as the
// InvoiceEditing argument. Actions that take over the screen, namely the tools and the print
// parameters, are wrapped in then_redraw. The others stay on the form and answer go_on themselves.
constexpr common::KeyAction<InvoiceEditing> kInvoiceKeys[] = {
    {key::F10, [](InvoiceEditing& e) { return e.save_and_leave(key::F10); }},
    {key::Esc, [](InvoiceEditing& e) { return e.save_and_leave(key::Esc); }},
    {key::F1,
     [](InvoiceEditing& e) {
         e.host.help(kHelpTopic);
         return Step::go_on;
     }},
    {key::F3, then_redraw<tool<common::Tool::calendar>>},
    {key::F4, then_redraw<tool<common::Tool::calculator>>},
    {key::F5,
     [](InvoiceEditing& e) {
         // Prints the invoice as it stands in memory, so changes not yet saved are on the paper
         // too.
         print_invoice(e.host, e.invoice);
         return Step::go_on;
     }},
    {key::F6, then_redraw<edit_print_parameters>},
    {key::F7,
     [](InvoiceEditing& e) {
         e.host.spool_cancel();
         return Step::go_on;
     }},
    {key::F8,
     [](InvoiceEditing& e) {
         e.host.spool_status();
         return Step::go_on;
     }},
    {key::F9, then_redraw<tool<common::Tool::dos_shell>>},
};

}  // namespace

// The caller's key labels are saved before the editor's own are shown and restored at the end. The
// result is true when at least one save succeeded.
bool edit_invoice(Host& host, InvoiceImage& invoice, std::uint16_t number) {
    host.save_key_labels();
    show_key_labels(host);
    InvoiceEditing editing{host, invoice, number};
    // Both handlers capture the local editing object by reference, which works because fill_in
    // finishes before it goes away. The form and the object share one invoice, so a save from a
    // key action writes what the form has stored so far.
    fill_in(host, kForm, invoice,
            FormHandlers{[&](key::Code k, std::size_t&) {
                             return common::act_on_key<InvoiceEditing>(kInvoiceKeys, editing, k);
                         },
                         [&](std::size_t index) { editing.left(index); }});
    common::hide_cursor(host.video());
    host.restore_key_labels();
    return editing.saved;
}

}  // namespace gtd::output
