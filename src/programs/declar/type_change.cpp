#include "programs/declar/type_change.hpp"

#include "kit/exit_code.hpp"
#include "programs/declar/form_entry.hpp"
#include "programs/declar/new_declaration.hpp"
#include "programs/declar/open_declaration.hpp"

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
