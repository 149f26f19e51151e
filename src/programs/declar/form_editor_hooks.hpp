#pragma once
// Where the form editor hands over to the parts of the editor that come with goods items,
// dictionary lookups, the payment calculation, the declaration check and printing. Each is called
// from one place of the form editor; until its part is built it does nothing, and a key bound to it
// tells the operator so.
#include <cstdint>

#include "programs/declar/file_store.hpp"
#include "programs/declar/form_editor.hpp"

namespace gtd::editor::hook {

// --- leave actions
// Box 5 left: the number of goods items changed.
void goods_item_count(FormEditor& editor);
// Box 33 left: a changed commodity code.
void commodity_code(FormEditor& editor);
// Box 31 left: the goods archive.
void goods_archive(FormEditor& editor);
// A currency, rate, value or payment field left: the calculation of what it concerns.
void recalculation(FormEditor& editor, LeaveAction action);
// The whole calculation, as when the form opens on a new document.
void recalculate_all(FormEditor& editor);
// Box 47 of the current goods item alone (after a jump to it).
void recalculate_item(FormEditor& editor);

// --- lookups
// F2 on a field with a lookup (or a click on the current field).
void choose_for_field(FormEditor& editor, const formats::FieldDescriptor& field);
// A dictionary field left not blank: true when a record was found and copied.
bool automatic_lookup(FormEditor& editor, const formats::FieldDescriptor& field);
// Screen 3 left upwards, or the declaration saved after screen 3: new box B accounts learnt.
void take_box_b_accounts(FormEditor& editor);

// --- goods items
// The current item's box 44 lines 1-7 remembered (PgDn / PgUp on the goods screen).
void remember_box44_lines(FormEditor& editor);
void jump_to_goods_item(FormEditor& editor);  // Ctrl-F4
void delete_goods_item(FormEditor& editor);   // Ctrl-F7
void goods_summary(FormEditor& editor);       // F9

// --- other parts of the editor
void declaration_check(FormEditor& editor);  // F8
void print_menu(FormEditor& editor);         // F5
// Ctrl-P, Ctrl-D, Ctrl-T, Ctrl-L: the print menu's lines without the menu.
void print_shortcut(FormEditor& editor, key::Code k);

}  // namespace gtd::editor::hook
