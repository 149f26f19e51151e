#include "editor/form_editor_hooks.hpp"

#include "editor/account_learning.hpp"
#include "editor/declaration_check_window.hpp"
#include "editor/document_chooser.hpp"
#include "editor/editor_texts.hpp"
#include "editor/goods_items.hpp"
#include "editor/goods_summary.hpp"
#include "editor/lookup.hpp"
#include "editor/payment_editing.hpp"
#include "output/payment_order_generation.hpp"

namespace gtd::editor::hook {

namespace {
void not_yet(FormEditor& editor) {
    editor.host.message(text::not_available);
}
}  // namespace

void goods_item_count(FormEditor& editor) {
    change_goods_item_count(editor);
}
void commodity_code(FormEditor&) {}
void goods_archive(FormEditor&) {}
namespace {
PaymentRules rules_of(FormEditor& editor) {
    return payment_rules(editor.host, editor.session.declaration, editor.marks, editor.vat_rate);
}
}  // namespace

void recalculation(FormEditor& editor, formats::LeaveAction action) {
    payment_field_left(editor.host, editor.session.declaration, rules_of(editor),
                       editor.session.national_currency_code, action);
}
void recalculate_all(FormEditor& editor) {
    recalculate_declaration(editor.session.declaration, rules_of(editor));
}
void recalculate_item(FormEditor& editor) {
    recalculate_current_item(editor.session.declaration, rules_of(editor));
}

void choose_for_field(FormEditor& editor, const formats::FieldDescriptor& field) {
    if (field.lookup == formats::LookupKind::dictionary) choose_from_dictionary(editor, field);
    if (field.lookup == formats::LookupKind::document_chooser) choose_document(editor, field);
}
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
void print_menu(FormEditor& editor) {
    not_yet(editor);
}
void print_shortcut(FormEditor& editor, key::Code) {
    not_yet(editor);
}
void payment_orders(FormEditor& editor) {
    output::generate_orders(editor.host, editor.session.declaration.header);
    editor.show_fields();
}
void electronic_copy(FormEditor& editor, const CopyHandOver&) {
    not_yet(editor);
}

}  // namespace gtd::editor::hook
