#include "editor/form_entry.hpp"

#include "editor/file_store.hpp"
#include "editor/safety_copy.hpp"
#include "host/exit_code.hpp"

namespace gtd::editor {

int open_form(EditorSession& session) {
    start_safety_clock(session);
    // The form screens come in here; until they do, leaving the form is all there is, and Esc
    // in the ending question returns to it as it would to the field being edited.
    while (finish_editing(session) == Ending::resume) {
    }
    return host::kExitNormal;
}

}  // namespace gtd::editor
