#pragma once
// Start mode 5: a stored declaration given another declaration type (box 1) and edited under
// it. It keeps its number and file: saving rewrites that file.
#include "platform/text/cp866.hpp"
#include "programs/declar/editor_session.hpp"

namespace gtd::editor {

inline constexpr auto kTypeChangeTitle = " ИЗМЕНЕНИЕ ТИПА ДЕКЛАРАЦИИ "_cp;

// The job: choose, load, choose the new type, then edit in the form. A cancelled type choice
// ends the job with nothing stored; unreadable types end the program. The exit code.
int type_change_job(EditorSession& session);

}  // namespace gtd::editor
