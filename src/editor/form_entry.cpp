/*
 * Each call builds a new FormEditor for the session and returns what its run gives.
 */
#include "editor/form_entry.hpp"

#include "editor/form_editor.hpp"

namespace gtd::editor {

int open_form(EditorSession& session) {
    FormEditor editor(session);
    return editor.run();
}

}  // namespace gtd::editor
