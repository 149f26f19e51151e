/*
 * Runs the full-screen form of one payment order, from taking over the key labels to giving them
 * back. edit_order builds an OrderEditing around the caller's record and hands fill_in a key
 * handler; each key it receives is looked up in kOrderKeys, whose actions work on that same
 * OrderEditing. An action either lets the editing go on or, through save_and_leave, decides
 * whether it ends. Saving passes through OrderEditing::save, which also sets the flag that
 * edit_order returns.
 */
#include "programs/declar/payment_order_editor.hpp"

#include <algorithm>
#include <array>

#include "documents/document_store.hpp"
#include "documents/document_texts.hpp"
#include "documents/fill_in_form.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/launchers.hpp"
#include "kit/program_files.hpp"
#include "kit/screen_routines.hpp"
#include "kit/tool_keys.hpp"
#include "printing/printer_readiness.hpp"
#include "programs/declar/copies_window.hpp"
#include "programs/declar/payment_order_print.hpp"

namespace gtd::output {

namespace {

constexpr auto kHelpTopic = "plaedit     "_cp;
constexpr auto kNumberTaken = " Документ с таким номером уже есть на диске "_cp;

// The order's screen; the fields (kOrderScreenFields) are drawn over it.
constexpr std::string_view kScreen[] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                  ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N                                       ║",
    "╟──────────────────────────────────────────────────────────────────────────────╢",
    "║ ПЛАТЕЛЬЩИК                                             Д Е Б Е Т             ║",
    "║                                                                              ║",
    "║ Наименов.                                   Код           Счет               ║",
    "║                                                                              ║",
    "║ Банк                                                      МФО                ║",
    "╟──────────────────────────────────────────────────────────────────────────────╢",
    "║ ПОЛУЧАТЕЛЬ                                             К Р Е Д И Т           ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║ Наименов.                                    Код          Счет               ║",
    "║                                                                              ║",
    "║ Банк                                                      МФО                ║",
    "╟──────────────────────────────────────────────────────────────────────────────╢",
    "║                                                                              ║",
    "║ С У М М А                                 Дата получения                     ║",
    "║                                                                              ║",
    "║ Назначение                                                                   ║",
    "║ платежа                                                                      ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// Turns the order's field table into the form's places at compile time, one for one and in the
// same order. The screen thus takes offsets, widths and line counts from the record's own layout
// and cannot drift from it. The last value is true for fields encoded as digits or as an amount.
constexpr std::array<FormPlace, kOrderScreenFields.size()> order_places() {
    std::array<FormPlace, kOrderScreenFields.size()> places{};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto& f = kOrderScreenFields[i];
        places[i] = FormPlace{f.field.offset,
                              static_cast<std::uint8_t>(f.field.line_width()),
                              f.field.lines,
                              f.column,
                              f.row,
                              f.field.encoding == formats::Encoding::digits ||
                                  f.field.encoding == formats::Encoding::amount};
    }
    return places;
}
constexpr auto kPlaces = order_places();

constexpr FillInForm kForm{kScreen, kPlaces};

// F2 has no label because kOrderKeys gives it no action; the two tables have to be kept in step by
// hand.
constexpr common::KeyLabel kKeyLabels[] = {
    {1, "Помощь"_cp}, {3, "Календ"_cp}, {4, "Вычисл"_cp}, {5, "Печать"_cp},  {6, "Парам."_cp},
    {7, "Статус"_cp}, {8, "Блокн."_cp}, {9, "MS-DOS"_cp}, {10, "Выход "_cp},
};

// Clearing comes first so that a label left by the previous screen does not stay on a key this
// table omits, such as F2.
void show_key_labels(Host& host) {
    host.clear_key_labels();
    common::set_key_labels(host, kKeyLabels);
}

// The state the key actions share during one editing. It refers to the caller's host and order and
// lives only as long as edit_order runs.
struct OrderEditing {
    Host& host;
    OrderRecord& order;
    // The file the order was opened from or numbered for: the order is always saved there.
    // The number field is what is printed; it may be retyped, but not to another order's number.
    std::uint16_t file_number = 0;
    // Set by a successful write and never reset here; it becomes the result of edit_order.
    bool saved = false;

    // Suppose the order belongs to file 12 and its number field now says 15. If a document 15
    // exists, the save is refused; if not, the order is written to file 12 and carries 15 as its
    // printed number. An unchanged number skips the test, since the order's own file would
    // otherwise count as a conflict. Both failures show a message and return false.
    bool save() {
        const std::uint16_t number = order_number(order);
        if (number != file_number &&
            host.dos().files.exists(document_path(number, kOrderExtension))) {
            host.message(kNumberTaken);
            return false;
        }
        // The assignment sets the flag and yields the true that is returned.
        if (save_order(host.dos().files, file_number, order) == dos::error::none)
            return saved = true;
        host.message(text::write_error);
        return false;
    }

    // After a nested program the screen is the form's again.
    void redraw() {
        // Both parts are needed, as a nested program may have replaced the key labels as well as
        // the screen.
        show_key_labels(host);
        show_form(host, kForm, order);
    }

    // Passes the key on, so that F10 and Esc can be treated differently, with save() as the way to
    // store the order. The namespace has to be named in the call, because inside the struct this
    // member hides the function of the same name.
    common::Step save_and_leave(key::Code k) {
        return output::save_and_leave(host, k, [this] { return save(); });
    }
};

using common::Step;

// This wrapper and the three after it give each tool the plain form of a function of Host, in
// which the key table passes it to then_redraw.
void calendar(Host& host) {
    common::launch_calendar(host);
}
void calculator(Host& host) {
    common::launch_calculator(host);
}
void notepad(Host& host) {
    host.run_program(common::program_file::notepad);
}
void dos_shell(Host& host) {
    common::run_tool(host, common::Tool::dos_shell);
}

// The actions capture nothing, which lets the table be constant; all they need reaches them
// through the OrderEditing argument.
constexpr common::KeyAction<OrderEditing> kOrderKeys[] = {
    {key::F10, [](OrderEditing& e) { return e.save_and_leave(key::F10); }},
    {key::Esc, [](OrderEditing& e) { return e.save_and_leave(key::Esc); }},
    {key::F5,
     [](OrderEditing& e) {
         // Prints the record as it stands in memory, so entries not yet saved are printed too.
         // Printing does not count as saving: the saved flag stays as it was. Afterwards the
         // fields are shown again, without the full redraw the nested tools get.
         print_order(e.host, e.order, ask_copies(e.host));
         show_places(e.host, kForm, e.order);
         return Step::go_on;
     }},
    {key::F6, then_redraw<edit_print_parameters>},
    {key::F7,
     [](OrderEditing& e) {
         e.host.spool_status();
         return Step::go_on;
     }},
    {key::F3, then_redraw<calendar>},
    {key::F4, then_redraw<calculator>},
    {key::F8, then_redraw<notepad>},
    {key::F9, then_redraw<dos_shell>},
    {key::F1,
     [](OrderEditing& e) {
         e.host.help(kHelpTopic);
         return Step::go_on;
     }},
};

}  // namespace

// The fields are edited in the caller's own record, so after a false result it can still hold
// changes that are not in the file. The old key labels are saved before the editor's are set and
// restored at the end; swapping the first two calls would save the wrong ones.
bool edit_order(Host& host, OrderRecord& order, std::uint16_t file_number) {
    host.save_key_labels();
    show_key_labels(host);
    OrderEditing editing{host, order, file_number};
    fill_in(host, kForm, order,
            FormHandlers{[&](key::Code k, std::size_t&) {
                             // The same editing object serves every key press, so a save made by
                             // one action is still known when the form closes.
                             return common::act_on_key<OrderEditing>(kOrderKeys, editing, k);
                         },
                         {}});
    common::hide_cursor(host.video());
    host.restore_key_labels();
    return editing.saved;
}

}  // namespace gtd::output
