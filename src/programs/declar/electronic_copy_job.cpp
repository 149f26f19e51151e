/*
 * Makes electronic copies either of marked stored declarations or of the one in the form. Both
 * ways hand write_electronic_copy a list of numbers and a source that loads each declaration
 * through the session. The session holds one declaration at a time, so the form's own has to be
 * set aside before copying and brought back afterwards.
 */
#include "programs/declar/electronic_copy_job.hpp"

#include "formats/list_request.hpp"
#include "kit/exit_code.hpp"
#include "printing/electronic_copy.hpp"
#include "programs/declar/file_store.hpp"
#include "programs/declar/open_declaration.hpp"

namespace gtd::editor {

namespace {

// Each declaration of the copy is loaded through the loader and checked, as for editing, and
// let go again at once.
output::DeclarationSource through_loader(EditorSession& session) {
    // Captures the session by reference, so the source must not outlive it.
    return [&session](std::uint16_t number) -> std::optional<formats::Declaration> {
        if (!load_declaration(session, number)) return std::nullopt;
        // Copied out before the release, which lets go of the session's records.
        formats::Declaration d{session.declaration.header, session.declaration.all_items()};
        session.declaration.release_declaration();
        return d;
    };
}

}  // namespace

int electronic_copy_job(EditorSession& session) {
    const auto chosen =
        choose_declarations(session, output::kElectronicCopyTitle, formats::kMarkSeveral);
    if (chosen.empty()) return common::kExitNormal;
    const auto numbers = output::copy_candidates(session.host, chosen);
    if (!output::write_electronic_copy(session.host, numbers, through_loader(session)))
        return common::kExitFatal;
    return common::kExitNormal;
}

dos::Error electronic_copy_of_form(FormEditor& editor) {
    EditorSession& session = editor.session;
    // These three are noted now because releasing and loading change the session's declaration.
    const auto current = session.declaration.current_item;
    const auto file_number = session.declaration.file_number;
    const bool new_document = session.declaration.new_document;
    return write_without_ending(session, [&](const CopyHandOver& hand_over) {
        // What is being edited stays at hand in case the declaration does not load back.
        const formats::Declaration editing{session.declaration.header,
                                           session.declaration.all_items()};
        session.declaration.release_declaration();
        const std::uint16_t numbers[] = {hand_over.number};
        output::write_electronic_copy(session.host, numbers, through_loader(session));
        // Normally the form gets back what was just written; if loading fails, the copy kept in
        // memory takes its place.
        if (!load_declaration(session, hand_over.number))
            session.declaration.take_declaration(editing, current);
        // A declaration without a file was written under a temporary number whose file is removed
        // after this work. Restoring 0 and the new-document mark keeps a later save from treating
        // that number as its own.
        session.declaration.file_number = file_number;
        session.declaration.new_document = new_document;
        // Returns to the goods item shown before, provided a declaration is present and still has
        // that many items.
        if (session.declaration.current_item != 0 && current <= session.declaration.items.count())
            session.declaration.make_current(current);
    });
}

}  // namespace gtd::editor
