#pragma once
// The electronic copy from the editor: start mode 6 copies the declarations the operator marks
// in the list; F7 in the form writes the declaration being edited without ending, copies it and
// takes it back into the form.
#include "programs/declar/form_editor.hpp"

namespace gtd::editor {

// Start mode 6; the exit code.
int electronic_copy_job(EditorSession& session);

// F7: 0, or the DOS error of writing the declaration (nothing is copied then).
dos::Error electronic_copy_of_form(FormEditor& editor);

}  // namespace gtd::editor
