#include "programs/declar/recovery.hpp"

#include "formats/declaration_safety_copy.hpp"
#include "programs/declar/editor_texts.hpp"

namespace gtd::editor {

Recovery offer_recovery(EditorSession& session) {
    auto& files = session.host.dos().files;
    auto copy = formats::read_safety_copy(files);
    if (!copy) return Recovery::none;
    switch (session.host.ask_yes_no(text::recovery_question)) {
        case answer::yes:
            if (!session.declaration.take_declaration(copy->declaration, copy->current_item))
                return Recovery::postponed;  // no memory for it now: keep it for later
            session.declaration.file_number = copy->number;
            session.declaration.new_document = copy->number == 0;
            return Recovery::restored;
        case answer::no:
            // A copy that stays is asked about again at the next start: nothing is lost.
            (void)files.remove(formats::kSafetyCopyPath);
            return Recovery::discarded;
        default:
            return Recovery::postponed;
    }
}

}  // namespace gtd::editor
