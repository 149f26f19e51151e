/*
 * Builds a form editor on the caller's session and returns its exit code.
 */
#include "programs/declar/form_entry.hpp"

#include "programs/declar/form_editor.hpp"

namespace gtd::editor {

int open_form(EditorSession& session) {
    FormEditor editor(session);
    return editor.run();
}

}  // namespace gtd::editor
