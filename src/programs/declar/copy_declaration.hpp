#pragma once
// Start mode 3: a new declaration made from a stored one. It keeps every box of the chosen
// declaration but box 44, and gets the next number from the counter when it is saved.
#include "platform/text/cp866.hpp"
#include "programs/declar/editor_session.hpp"

namespace gtd::editor {

inline constexpr auto kCopyDeclarationTitle = " СОЗДАНИЕ КОПИИ СТАРОЙ ДЕКЛАРАЦИИ "_cp;

// The declaration in the session turned into a new one without a file: the counter's number
// in its "Декларация N" field and box 44 blank in every goods item.
void make_copy(EditorSession& session);

// The job: choose, load, make the copy, then edit it in the form. The exit code.
int copy_declaration_job(EditorSession& session);

}  // namespace gtd::editor
