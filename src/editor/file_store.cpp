/*
 * Writes the edited declaration to its numbered file, ends the editing job and checks a
 * declaration just loaded. Saving and the electronic copy share one writing routine, which needs a
 * current item, so both refuse to run while there is none. They differ in the number: a save keeps
 * the one it takes, while a copy of an unsaved declaration uses a temporary file and leaves the
 * session without a number.
 */
#include "editor/file_store.hpp"

#include <algorithm>

#include "editor/editor_texts.hpp"
#include "formats/crc32.hpp"
#include "formats/declaration_counter.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/declaration_safety_copy.hpp"

namespace gtd::editor {

namespace {

using formats::kGoodsItem;
using formats::kHeader;

dos::Files& files_of(EditorSession& session) {
    return session.host.dos().files;
}

// The declaration under `number`: the number into its "Декларация N" field, every record
// sealed (in memory too, as the safety copy keeps them), then the file stored.
std::uint16_t write_declaration_file(EditorSession& session, std::uint16_t number) {
    auto digits = formats::number_digits(number);
    // The number goes in before sealing, so that the seal is made over the header as it is stored.
    formats::put_field(session.declaration.header, kHeader.declaration_number, digits);
    auto items = session.declaration.all_items();
    formats::seal_records(session.declaration.header, items);
    for (std::uint16_t k = 1; k <= items.size(); ++k)
        session.declaration.items.store(k, items[k - 1u]);
    // The work copy is refreshed from the sealed record, as it would otherwise lack the seal.
    // current_item counts from 1 and must not be 0 here.
    session.declaration.work_item = items[session.declaration.current_item - 1u];
    return formats::store_declaration(files_of(session), number, session.declaration.header, items);
}

// The number a declaration without a file is written under for the electronic copy: the one
// its "Декларация N" field shows, unless that would overwrite another declaration.
std::optional<std::uint16_t> number_for_copy(EditorSession& session) {
    auto shown = formats::parse_number_digits(
        formats::field_bytes(session.declaration.header, kHeader.declaration_number));
    // When the field holds no readable number, the search starts from 1.
    return formats::first_free_number(files_of(session), shown.value_or(1));
}

}  // namespace

std::uint16_t save_declaration(EditorSession& session) {
    if (session.declaration.current_item == 0) return dos::error::invalid_function;
    if (session.declaration.file_number == 0) {
        auto taken = formats::take_declaration_number(files_of(session));
        if (!taken.ok()) return taken.error;
        // Kept even if the write below fails, so a second attempt uses the same number and does
        // not advance the counter again.
        session.declaration.file_number = taken.value;
    }
    return write_declaration_file(session, session.declaration.file_number);
}

// Also removes the safety copy, so it may run only once the declaration is stored or given up.
void end_editing_job(EditorSession& session) {
    session.declaration.release_declaration();
    files_of(session).remove(formats::kSafetyCopyPath);
}

Ending finish_editing(EditorSession& session) {
    switch (session.host.ask_yes_no(text::save_question)) {
        case answer::yes:
            if (save_declaration(session) != dos::error::none) {
                session.host.message(text::write_error);
                // After a failed save the declaration and its safety copy both stay, and the
                // operator returns to the form.
                return Ending::resume;
            }
            end_editing_job(session);
            return Ending::saved;
        case answer::no:
            end_editing_job(session);
            return Ending::discarded;
        default:
            return Ending::resume;
    }
}

std::uint16_t write_without_ending(EditorSession& session,
                                   const std::function<void(const CopyHandOver&)>& work) {
    if (session.declaration.current_item == 0) return dos::error::invalid_function;
    const bool temporary = session.declaration.file_number == 0;
    auto number = temporary ? number_for_copy(session) : session.declaration.file_number;
    if (!number) return dos::error::file_not_found;
    // On a write error the work is not called.
    if (auto e = write_declaration_file(session, *number)) return e;
    work(CopyHandOver{1, session.declaration.items.count(), *number});
    // The file exists only while the work runs, so the work must finish with it before returning.
    if (temporary) files_of(session).remove(formats::declaration_path(*number));
    return dos::error::none;
}

bool check_loaded_declaration(EditorSession& session) {
    bool sound = formats::record_crc_matches(session.declaration.header);
    // Stops at the first record whose checksum does not match; one bad item rejects the whole
    // declaration.
    for (std::uint16_t k = 1; sound && k <= session.declaration.items.count(); ++k)
        sound = formats::record_crc_matches(session.declaration.items.take(k));
    if (!sound || session.declaration.items.count() == 0) {
        session.host.message(text::read_error);
        return false;
    }
    // Runs after the checksum test because it changes the records: each item remembers the box 33
    // code it was loaded with.
    for (std::uint16_t k = 1; k <= session.declaration.items.count(); ++k) {
        auto item = session.declaration.items.take(k);
        auto code = formats::field_bytes(item, kGoodsItem.box33_code);
        formats::put_field(item, kGoodsItem.box33_code_loaded, code);
        session.declaration.items.store(k, item);
    }
    session.declaration.current_item = 1;
    session.declaration.work_item = session.declaration.items.take(1);
    return true;
}

}  // namespace gtd::editor
