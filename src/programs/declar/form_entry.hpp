#pragma once
// Where every editing job enters the form editor with the declaration in the session.
#include "programs/declar/editor_session.hpp"

namespace gtd::editor {

// Runs the form until the operator leaves it through the ending question; the exit code.
int open_form(EditorSession& session);

}  // namespace gtd::editor
