/*
 * Connects the form editor to goods items, lookups, payment calculation, checking and printing.
 * The functions take what those parts need out of the editor and its session, and pass it on.
 * Calculations share one way of building their rules, and both ways into printing share one way of
 * building the request, so a change to either is made in one place.
 */
#include "programs/declar/form_editor_hooks.hpp"

#include "printing/print_menu.hpp"
#include "printing/print_setup.hpp"
#include "programs/declar/account_learning.hpp"
#include "programs/declar/code_selection.hpp"
#include "programs/declar/declaration_check_window.hpp"
#include "programs/declar/document_chooser.hpp"
#include "programs/declar/editor_texts.hpp"
#include "programs/declar/goods_items.hpp"
#include "programs/declar/goods_summary.hpp"
#include "programs/declar/lookup.hpp"
#include "programs/declar/payment_editing.hpp"
#include "programs/declar/payment_order_generation.hpp"

namespace gtd::editor::hook {

void goods_item_count(FormEditor& editor) {
    change_goods_item_count(editor);
}
void commodity_code(FormEditor& editor) {
    commodity_code_left(editor);
}
void goods_archive(FormEditor& editor) {
    description_left(editor);
}
namespace {
// Built anew for each calculation, so marks changed by a Shift-click or by box 37 count from the
// next one on.
PaymentRules rules_of(FormEditor& editor) {
    return payment_rules(editor.host, editor.session.declaration, editor.marks, editor.vat_rate);
}
}  // namespace

void recalculation(FormEditor& editor, LeaveAction action) {
    const auto learnt =
        payment_field_left(editor.host, editor.session.declaration, rules_of(editor),
                           editor.session.national_currency_code, action);
    // Said once a session: the rates are typed on, and each would fail alike.
    if (learnt == dos::error::none || editor.session.rate_learning_failure_said) return;
    // Kept in the session and not in the editor, so a form opened later in the same session stays
    // quiet too.
    editor.session.rate_learning_failure_said = true;
    // Before :: only namespaces and types are looked up, so editor here is the namespace although
    // the parameter has the same name.
    editor.host.message(editor::text::rate_not_learnt);
}
void recalculate_all(FormEditor& editor) {
    recalculate_declaration(editor.session.declaration, rules_of(editor));
}
void recalculate_item(FormEditor& editor) {
    recalculate_current_item(editor.session.declaration, rules_of(editor));
}

// A field has one lookup kind, so at most one branch runs; with any other kind nothing happens.
void choose_for_field(FormEditor& editor, const formats::FieldDescriptor& field) {
    if (field.lookup == formats::LookupKind::dictionary) choose_from_dictionary(editor, field);
    if (field.lookup == formats::LookupKind::document_chooser) choose_document(editor, field);
    if (field.lookup == formats::LookupKind::code_selection) select_commodity_code(editor);
}
// A true result makes leave_field run the leave action a second time and repaint the whole screen.
bool automatic_lookup(FormEditor& editor, const formats::FieldDescriptor& field) {
    return look_up_typed_key(editor, field);
}
void take_box_b_accounts(FormEditor& editor) {
    learn_box_b_accounts(editor.host.dos().files, editor.session.declaration.header);
}

void remember_box44_lines(FormEditor& editor) {
    remember_document_lines(editor.session);
}
void jump_to_goods_item(FormEditor& editor) {
    // The qualifier picks the function of the outer namespace; the bare name would also find this
    // hook itself.
    editor::jump_to_goods_item(editor);
}
void delete_goods_item(FormEditor& editor) {
    editor::delete_goods_item(editor);
}
void goods_summary(FormEditor& editor) {
    show_goods_summary(editor);
}

void declaration_check(FormEditor& editor) {
    const auto items = editor.session.declaration.all_items();
    show_declaration_check(editor.host, editor.session.declaration.header, items);
}
namespace {
// The declaration as edited, for the printing: every goods item with the work copy stored.
template <class Print>
void with_print_request(FormEditor& editor, Print print) {
    // The request is a temporary and items a local, so print must be done with both before it
    // returns.
    auto& declaration = editor.session.declaration;
    const auto items = declaration.all_items();
    // From the goods screen printing starts from the sheet that holds the current item, from
    // screens 1 and 3 from sheet 1.
    const unsigned sheet =
        editor.screen == 2 ? output::sheet_of_goods_item(declaration.current_item) : 1;
    // The callback generates the orders into the live header, then repaints the fields so that the
    // form shows the result.
    print(output::PrintRequest{declaration.header, items, sheet, [&] {
                                   output::generate_orders(editor.host, declaration.header);
                                   editor.show_fields();
                               }});
}
}  // namespace

void print_menu(FormEditor& editor) {
    with_print_request(editor, [&](const output::PrintRequest& request) {
        output::print_menu(editor.host, request);
    });
}
void print_shortcut(FormEditor& editor, key::Code k) {
    const output::PrintCommand* command = output::print_command_of(k);
    // A key without a print command returns before the goods items are gathered.
    if (!command) return;
    with_print_request(editor, [&](const output::PrintRequest& request) {
        output::run_print_command(editor.host, request, *command);
    });
}

}  // namespace gtd::editor::hook
