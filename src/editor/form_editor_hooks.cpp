/*
 * Connects the form editor to the modules that do the work behind its keys and fields. Most hooks
 * here only pass the call on, some with just the part of the editor the module needs, such as the
 * session or the header.
 */
#include "editor/form_editor_hooks.hpp"

#include "editor/account_learning.hpp"
#include "editor/document_chooser.hpp"
#include "editor/editor_texts.hpp"
#include "editor/goods_items.hpp"
#include "editor/goods_summary.hpp"
#include "editor/lookup.hpp"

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
void recalculation(FormEditor&, formats::LeaveAction) {}
void recalculate_all(FormEditor&) {}

void choose_for_field(FormEditor& editor, const formats::FieldDescriptor& field) {
    // A field has one lookup kind, so at most one of the two choosers runs; for other kinds
    // nothing happens.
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
    // The qualifier is needed because this hook has the same name and would be found too. The
    // parameter named editor does not interfere, since a name before :: is not looked up among
    // variables.
    editor::jump_to_goods_item(editor);
}
void delete_goods_item(FormEditor& editor) {
    editor::delete_goods_item(editor);
}
void goods_summary(FormEditor& editor) {
    show_goods_summary(editor);
}

void declaration_check(FormEditor& editor) {
    not_yet(editor);
}
void print_menu(FormEditor& editor) {
    not_yet(editor);
}
void print_shortcut(FormEditor& editor, key::Code) {
    not_yet(editor);
}
void electronic_copy(FormEditor& editor, const CopyHandOver&) {
    not_yet(editor);
}

}  // namespace gtd::editor::hook
