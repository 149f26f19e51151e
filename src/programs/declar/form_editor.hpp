#pragma once
// The form editor: the declaration in the session shown as the three screens of the paper
// form, one field edited at a time by the host's field editor, the cursor moved among the
// fields the declaration type lets the operator edit, screens and goods items changed, every
// function key of the form, and the ending question.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "customs/field_marks.hpp"
#include "formats/declaration_form.hpp"
#include "kit/key_loop.hpp"
#include "programs/declar/editor_session.hpp"
#include "programs/declar/form_fields.hpp"

namespace gtd::editor {

class FormEditor {
  public:
    explicit FormEditor(EditorSession& s) : session(s), host(s.host) {}
    FormEditor(const FormEditor&) = delete;
    FormEditor& operator=(const FormEditor&) = delete;

    // Opens the form, edits until the operator leaves it through the ending question and
    // takes the key-bar hook back. The exit code.
    int run();

    EditorSession& session;
    Host& host;

    int screen = 1;  // 1-3
    FormMarks marks = builtin_marks();
    bool marks_changed = false;  // a Shift-click changed a mark in this run
    // The type's entry in dat\graf.dat and its field-state area as read, when the file has them:
    // changed marks are written back there.
    std::optional<formats::TypeFieldMarks> type_marks;
    std::array<std::uint8_t, 7> vat_rate{};  // cnf\system.cnf entry 8, for the calculation
    // Box 2 and box 8 dictionaries, by the type's class.
    std::string_view box2_dictionary, box8_dictionary;
    // The next edit of the current field goes on where the previous one left the cursor.
    bool resume_edit = false;

    // --- the current screen and field
    std::span<const FormField> fields() const { return form_fields(screen); }
    std::span<FieldMark> screen_marks() { return marks[static_cast<std::size_t>(screen - 1)]; }
    // The current field of the screen (from 0), as kept in the header record.
    std::size_t current_index() const;
    void set_current_index(std::size_t i);
    const FormField& current_field() const { return fields()[current_index()]; }
    FieldMark current_mark() { return screen_marks()[current_index()]; }
    // The record bytes a field of the current screen edits.
    std::span<std::uint8_t> text_of(const formats::FieldDescriptor& field) {
        return field_text(field, session.declaration.header, session.declaration.work_item);
    }

    // --- showing
    void show_screen();
    // Every field of the current screen painted again (after a leave action changed some).
    void show_fields();

    // --- moving
    // The leave action of the current field and its automatic lookup.
    void leave_field();
    // The current field left, then the cursor on field i of the same screen.
    void move_to(std::size_t i);
    // Screen 1-3 shown; the field left before is the caller's business.
    void enter_screen(int s);
    // Goods item k (from 1) made current and screen 2's box 37 fields marked for it.
    void take_goods_item(std::uint16_t k);
    // Every screen's current field back to the first.
    void reset_current_fields();

    // After a program the form started: the key-bar hook back and the screen shown again.
    void after_program();

    // Ending: the field left, then "Сохранить документ на диске?"; ended unless answered Esc.
    common::Step finish();

  private:
    common::Step edit_once();
    common::Step act_on_key(key::Code k);
    common::Step act_on_click();
    FieldEditEnd edit_current();
    void open();
};

}  // namespace gtd::editor
