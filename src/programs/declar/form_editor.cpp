/*
 * Runs the editing loop of the form. Each pass settles the cursor on an editable field, lets the
 * host edit that field in place in the record, and turns the key or click that ended the edit into
 * a move, a screen change or a form action. The current field of each screen is kept in the header
 * record, while the marks that decide what may be edited are kept in the editor. Moving to another
 * field first runs the leave action and lookup of the old one, so the current index must change
 * after that. The loop goes on until an action returns the end step.
 */
#include "programs/declar/form_editor.hpp"

#include <algorithm>

#include "formats/bytes.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "kit/exit_code.hpp"
#include "kit/key_bar_hook.hpp"
#include "kit/mouse_policy.hpp"
#include "programs/declar/form_display.hpp"
#include "programs/declar/form_editor_hooks.hpp"
#include "programs/declar/form_keys.hpp"
#include "programs/declar/form_walk.hpp"
#include "programs/declar/goods_item_navigation.hpp"
#include "programs/declar/leave_actions.hpp"
#include "programs/declar/safety_copy.hpp"

namespace gtd::editor {

namespace {

using formats::kGoodsItem;
using formats::kHeader;

constexpr int kGoodsScreen = 2;
// Box 44 line k of the goods screen stands on row k + 10 (Ctrl-Del blanks it).
constexpr int kBox44FirstRow = 11;

bool in_box44(const formats::FieldDescriptor& field) {
    // The end offset is exclusive, so a field that starts right after box 44 does not count.
    const auto box = kGoodsItem.box44_documents;
    return field.record == formats::RecordKind::goods_item && field.offset >= box.offset &&
           field.offset < box.end();
}

// Ctrl-Del in a box 44 field: the whole line of the cursor's row blanked.
common::Step blank_box44_line(FormEditor& editor) {
    // Set before the checks, so the edit goes on where it was even when the key does nothing here.
    editor.resume_edit = true;
    if (editor.screen != kGoodsScreen || !in_box44(editor.current_field()))
        return common::Step::go_on;
    // The box 44 fields are one line each: the cursor's row is the field's.
    const int k = editor.current_field().row - kBox44FirstRow + 1;
    if (k < 1 || k > kGoodsItem.box44_documents.lines) return common::Step::go_on;
    formats::blank_field(editor.session.declaration.work_item, kGoodsItem.box44_documents.line(k));
    editor.show_fields();
    return common::Step::go_on;
}

// The keys that change the screen or the goods item, and Ctrl-Del; the walk's keys are kFormWalk.
constexpr common::KeyAction<FormEditor> kMovementKeys[] = {
    {key::PgDn, page_down},           {key::PgUp, page_up},
    {key::CtrlPgUp, to_first_screen}, {key::CtrlPgDn, to_last_screen},
    {key::CtrlDel, blank_box44_line},
};

// The field of the screen under a click, in list order.
std::optional<std::size_t> field_at(std::span<const FormField> fields, int column, int row) {
    // Right and bottom edges are exclusive: a field at column 10 of width 6 takes clicks on
    // columns 10 to 15. If fields overlap, the first in the list wins.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        if (row >= f.row && row < f.row + f.lines && column >= f.column &&
            column < f.column + f.width)
            return i;
    }
    return std::nullopt;
}

}  // namespace

int FormEditor::run() {
    open();
    common::run_until_end([this] { return edit_once(); });
    common::remove_key_bar_hook(host);
    return common::kExitNormal;
}

// The header keeps one 16-bit number per screen, counted from 1, so screen 2 is read 2 bytes after
// screen 1. A stored 5 gives index 4; 0 or a number beyond the screen's fields gives index 0.
std::size_t FormEditor::current_index() const {
    const auto at = kHeader.last_field_numbers.offset + 2u * static_cast<unsigned>(screen - 1);
    const std::uint16_t n = formats::get_u16(session.declaration.header, at);
    return n >= 1 && n <= fields().size() ? n - 1u : 0;
}

void FormEditor::set_current_index(std::size_t i) {
    const auto at = kHeader.last_field_numbers.offset + 2u * static_cast<unsigned>(screen - 1);
    formats::put_u16(session.declaration.header, at, static_cast<std::uint16_t>(i + 1));
}

// Writes the numbers directly, as set_current_index reaches the shown screen alone.
void FormEditor::reset_current_fields() {
    for (unsigned s = 0; s < formats::kScreenCount; ++s)
        formats::put_u16(session.declaration.header, kHeader.last_field_numbers.offset + 2u * s, 1);
}

void FormEditor::show_screen() {
    show_form_screen(host, FormView{screen, screen_marks(), &session.declaration.header,
                                    &session.declaration.work_item, session.not_used_marker});
}

void FormEditor::show_fields() {
    const FormView view{screen, screen_marks(), &session.declaration.header,
                        &session.declaration.work_item, session.not_used_marker};
    for (std::size_t i = 0; i < fields().size(); ++i) show_form_field(host, view, i);
}

void FormEditor::leave_field() {
    // Nothing was edited where the cursor only rested (no field of the screen is editable).
    if (!is_editable(current_mark())) return;
    const FormField& field = current_field();
    // Runs before the text is tested for blanks, so the lookup decides on what the leave action
    // left in the field.
    run_leave_action(*this, field);
    auto text = text_of(field);
    const bool blank =
        std::all_of(text.begin(), text.end(), [](std::uint8_t b) { return b == ' '; });
    if (field.lookup == formats::LookupKind::dictionary && !blank &&
        hook::automatic_lookup(*this, field)) {
        // The lookup has copied a record into the form, so the leave action runs again on the new
        // contents.
        run_leave_action(*this, field);
        show_screen();
        return;
    }
    show_fields();
}

// leave_field works on the current index, so it has to come before the index changes.
void FormEditor::move_to(std::size_t i) {
    leave_field();
    set_current_index(i);
    resume_edit = false;
}

void FormEditor::enter_screen(int s) {
    // Compares with the old screen number, so this must stand before the assignment below; showing
    // screen 3 again does not take the accounts.
    if (screen == 3 && s != 3) hook::take_box_b_accounts(*this);
    screen = s;
    // Field colours come from the marks, so box 37 is marked before the screen is painted.
    if (s == kGoodsScreen) mark_box37(*this);
    resume_edit = false;
    show_screen();
}

// A number of 0 or above the item count is ignored and the current item stays. Nothing is
// repainted here; that is left to the caller.
void FormEditor::take_goods_item(std::uint16_t k) {
    if (k < 1 || k > session.declaration.items.count()) return;
    session.declaration.make_current(k);
    mark_box37(*this);
}

void FormEditor::after_program() {
    common::reinstall_key_bar_hook(host, kFormKeyBarLines);
    show_screen();
}

common::Step FormEditor::edit_once() {
    // The type or a Shift-click may have made the stored field uneditable, so the position is
    // settled again before each edit.
    set_current_index(settle_on_editable(screen_marks(), current_index()));
    keep_safety_copy(session, marks_changed);
    const FieldEditEnd end = edit_current();
    return end.mouse ? act_on_click() : act_on_key(end.key);
}

FieldEditEnd FormEditor::edit_current() {
    const FormField& field = current_field();
    if (!is_editable(current_mark())) {
        // No field of the screen may be edited: the cursor rests on the current one.
        host.video().cursor = screen::Cursor{field.column, field.row, true};
        const key::Code k = host.read_key();
        // Gives the same kind of result as the field editor, so edit_once handles keys and clicks
        // alike on a screen with nothing to edit.
        return FieldEditEnd{k, k == kMouseClick};
    }
    FieldEdit edit;
    edit.column = field.column;
    edit.row = field.row;
    edit.text = text_of(field);
    edit.width = field.width;
    edit.lines = field.lines;
    edit.digits_only = field.digits_only;
    edit.resume = resume_edit;
    // The request to resume holds for one edit; whatever handles the next key must set it again.
    resume_edit = false;
    return host.edit_field(edit);
}

// The tables are tried in order: walk keys, movement keys, then the form's function keys. A key
// found in none of them returns to the same field with the cursor where it was.
common::Step FormEditor::act_on_key(key::Code k) {
    if (const auto* walk = common::find_key_row<common::WalkMove>(kFormWalk, k)) {
        // The target is worked out before move_to runs the leave action, so it follows the marks
        // as they stand at the key press.
        move_to(walk_from(*walk, screen_marks(), current_index()));
        return common::Step::go_on;
    }
    if (const auto* row = common::find_action<FormEditor>(kMovementKeys, k)) return row->run(*this);
    if (const FormKey* entry = find_form_key(k)) return entry->action(*this, *entry);
    resume_edit = true;
    return common::Step::go_on;
}

common::Step FormEditor::act_on_click() {
    // The default for clicks that lead nowhere, such as one between fields or on a field that is
    // not editable; move_to and the Shift branch clear it.
    resume_edit = true;
    const common::Click policy = common::read_click(host);
    if (!policy.in_window) return policy.key ? act_on_key(policy.key) : common::Step::go_on;
    const MouseState& click = *policy.in_window;
    const auto i = field_at(fields(), click.column, click.row);
    if (!i) return common::Step::go_on;
    if (click.shift) {
        // A reference into the editor's marks, so the assignment changes the mark itself, and the
        // repaint below shows its new colour.
        auto& m = screen_marks()[*i];
        m = next_in_mark_cycle(m);
        marks_changed = true;
        reset_current_fields();
        show_fields();
        resume_edit = false;
        return common::Step::go_on;
    }
    if (*i == current_index()) return act_on_key(key::F2);
    if (is_editable(screen_marks()[*i])) move_to(*i);
    return common::Step::go_on;
}

}  // namespace gtd::editor
