#pragma once
// Restoring an edit that was interrupted: a safety copy left behind is offered when the editor
// starts a job that opens the form.
#include "programs/declar/editor_session.hpp"

namespace gtd::editor {

enum class Recovery {
    none,       // no safety copy holding a whole declaration
    restored,   // the session holds the restored declaration, ready for the form
    discarded,  // the operator declined: the copy is deleted
    postponed,  // Esc: the copy stays for the next start, and the editor ends
};

// Asks whether to restore the copy. Restored, the declaration keeps its file (or has none
// yet, like a new one) and its current goods item.
Recovery offer_recovery(EditorSession& session);

}  // namespace gtd::editor
