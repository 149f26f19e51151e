/*
 * Turns a loaded declaration into a new, unsaved one and opens the form on it. The loaded data
 * stays in the session; only its identity and the box 44 documents are reset.
 */
#include "editor/copy_declaration.hpp"

#include "editor/form_entry.hpp"
#include "editor/new_declaration.hpp"
#include "editor/open_declaration.hpp"
#include "formats/declaration_goods_item.hpp"
#include "common/exit_code.hpp"

namespace gtd::editor {

void make_copy(EditorSession& session) {
    session.new_document = true;
    // With no file number, a later save takes a new one and leaves the source file untouched.
    session.file_number = 0;
    show_next_declaration_number(session);
    // The documents of box 44 belong to the shipment copied from, never to the new one.
    session.store_work_item();
    for (std::uint16_t k = 1; k <= session.items.count(); ++k) {
        auto item = session.items.take(k);
        formats::blank_field(item, formats::kGoodsItem.box44_documents);
        session.items.store(k, item);
    }
    // Only the blocks were blanked; without this reload the work copy would bring the old box 44
    // back when stored.
    session.work_item = session.items.take(session.current_item);
}

int copy_declaration_job(EditorSession& session) {
    if (!load_chosen_declaration(session, kCopyDeclarationTitle)) return common::kExitNormal;
    make_copy(session);
    return open_form(session);
}

}  // namespace gtd::editor
