#include "editor/type_change.hpp"

#include "common/exit_code.hpp"
#include "editor/form_entry.hpp"
#include "editor/new_declaration.hpp"
#include "editor/open_declaration.hpp"

namespace gtd::editor {

int type_change_job(EditorSession& session) {
    if (!load_chosen_declaration(session, kTypeChangeTitle)) return common::kExitNormal;
    // The form puts today's date and rates in, and the new type's marks blank what it does not use.
    session.declaration.new_document = true;
    switch (choose_declaration_type(session)) {
        case Preparation::ready:
            return open_form(session);
        case Preparation::cancelled:
            session.declaration.release_declaration();
            return common::kExitNormal;
        case Preparation::fatal:
            break;
    }
    session.declaration.release_declaration();
    return common::kExitFatal;
}

}  // namespace gtd::editor
