/*
 * Loads a stored declaration, cuts its tie to its file and opens the result in the form; when none
 * gets loaded, the job ends normally.
 */
#include "programs/declar/copy_declaration.hpp"

#include "formats/declaration_goods_item.hpp"
#include "kit/exit_code.hpp"
#include "programs/declar/form_entry.hpp"
#include "programs/declar/new_declaration.hpp"
#include "programs/declar/open_declaration.hpp"

namespace gtd::editor {

void make_copy(EditorSession& session) {
    session.declaration.new_document = true;
    // With file number 0, save_declaration takes a fresh number instead of writing over the source
    // file.
    session.declaration.file_number = 0;
    show_next_declaration_number(session);
    // The documents of box 44 belong to the shipment copied from, never to the new one.
    session.declaration.store_work_item();
    for (std::uint16_t k = 1; k <= session.declaration.items.count(); ++k) {
        auto item = session.declaration.items.take(k);
        formats::blank_field(item, formats::kGoodsItem.box44_documents);
        session.declaration.items.store(k, item);
    }
    // The work item still has the old box 44, and storing it later would bring those documents
    // back.
    session.declaration.work_item =
        session.declaration.items.take(session.declaration.current_item);
}

int copy_declaration_job(EditorSession& session) {
    if (!load_chosen_declaration(session, kCopyDeclarationTitle)) return common::kExitNormal;
    make_copy(session);
    return open_form(session);
}

}  // namespace gtd::editor
