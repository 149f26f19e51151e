#pragma once
// Start mode 1: a new declaration with the defaults of the installation, of the type the
// operator chooses from dat\oldtyp.dat.
#include "programs/declar/editor_session.hpp"

namespace gtd::editor {

inline constexpr std::string_view kDeclarationTypesPath = "dat\\oldtyp.dat";

enum class Preparation { ready, cancelled, fatal };

// Box 1 from the type the operator chooses in dat\oldtyp.dat: ready, or cancelled (box 1 is
// left as it was), or fatal (the types cannot be read).
Preparation choose_declaration_type(EditorSession& session);

// The number a declaration without a file gets when it is saved now, into its "Декларация N"
// field; the counter is not changed.
void show_next_declaration_number(EditorSession& session);

// Fills the session with a new declaration up to the point where the form opens: ready, or
// cancelled (the type choice was left; nothing is kept), or fatal (a settings file or the
// types cannot be read, or no memory for goods item 1).
Preparation prepare_new_declaration(EditorSession& session);

// The job: prepared, then edited in the form. The exit code.
int new_declaration_job(EditorSession& session);

}  // namespace gtd::editor
