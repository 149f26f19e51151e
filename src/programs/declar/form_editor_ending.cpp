// Ending the form: the ending question, the changed field marks written back to dat\graf.dat,
// the declaration saved.
#include "programs/declar/editor_texts.hpp"
#include "programs/declar/file_store.hpp"
#include "programs/declar/form_editor.hpp"
#include "programs/declar/form_editor_hooks.hpp"
#include "programs/declar/leave_actions.hpp"

namespace gtd::editor {

namespace {

// Every descriptor's (state, mark) into the type's field-state area; the rest of each block
// stays as read, and the file keeps its date and time.
void write_back_field_marks(FormEditor& editor) {
    if (!editor.type_marks || !editor.type_marks->area) return;
    auto& area = *editor.type_marks->area;
    for (int s = 1; s <= formats::kScreenCount; ++s) {
        const auto& marks = editor.marks[static_cast<std::size_t>(s - 1)];
        for (std::size_t n = 0; n < marks.size(); ++n) area.set(s, n, marks[n]);
    }
    // Marks that cannot be stored are marked again another time; the save that follows tells
    // of its own failure.
    (void)formats::save_field_state_area(editor.host.dos().files,
                                         editor.type_marks->entry.area_offset, area);
}

}  // namespace

common::Step FormEditor::finish() {
    leave_field();
    if (session.view_only) {
        end_editing_job(session);
        return common::Step::end;
    }
    switch (host.ask_yes_no(text::save_question)) {
        case answer::yes:
            if (screen == 3) hook::take_box_b_accounts(*this);
            if (marks_changed) write_back_field_marks(*this);
            check_every_date(*this);
            if (const auto failed = save_declaration(session); failed != dos::error::none) {
                report_save_failure(session, failed);
                break;
            }
            end_editing_job(session);
            return common::Step::end;
        case answer::no:
            end_editing_job(session);
            return common::Step::end;
        default:
            break;
    }
    resume_edit = true;
    return common::Step::go_on;
}

}  // namespace gtd::editor
