#include "programs/declar/file_store.hpp"

#include <algorithm>

#include "formats/crc32.hpp"
#include "formats/declaration_counter.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/declaration_safety_copy.hpp"
#include "programs/declar/editor_texts.hpp"

namespace gtd::editor {

namespace {

using formats::kGoodsItem;
using formats::kHeader;

dos::Files& files_of(EditorSession& session) {
    return session.host.dos().files;
}

// The declaration under `number`: the number into its "Декларация N" field, every record
// sealed (in memory too, as the safety copy keeps them), then the file stored.
dos::Error write_declaration_file(EditorSession& session, std::uint16_t number,
                                  dos::Replace replace) {
    auto digits = formats::number_digits(number);
    formats::put_field(session.declaration.header, kHeader.declaration_number, digits);
    auto items = session.declaration.all_items();
    formats::seal_records(session.declaration.header, items);
    for (std::uint16_t k = 1; k <= items.size(); ++k)
        session.declaration.items.store(k, items[k - 1u]);
    session.declaration.work_item = items[session.declaration.current_item - 1u];
    return formats::store_declaration(files_of(session), number, session.declaration.header, items,
                                      replace);
}

// A new declaration's file must not take the place of one that got its number meanwhile (an
// import, an electronic copy's temporary file): the next number is tried then.
constexpr int kNumberAttempts = 16;

// lock_violation when another workstation has the declaration open.
dos::Error held_by_another(EditorSession& session, std::uint16_t number) {
    auto held = files_of(session).lock(formats::declaration_path(number), dos::LockWait::no);
    if (held.ok() && !session.declaration_lock.held())
        session.declaration_lock = std::move(held.value);
    return held.error == dos::error::lock_violation ? held.error : dos::error::none;
}

// The number a declaration without a file is written under for the electronic copy: the one
// its "Декларация N" field shows, unless that would overwrite another declaration.
std::optional<std::uint16_t> number_for_copy(EditorSession& session) {
    auto shown = formats::parse_number_digits(
        formats::field_bytes(session.declaration.header, kHeader.declaration_number));
    return formats::first_free_number(files_of(session), shown.value_or(1));
}

}  // namespace

dos::Error save_declaration(EditorSession& session) {
    if (session.declaration.current_item == 0) return dos::error::invalid_function;
    if (session.view_only) return dos::error::lock_violation;
    if (session.declaration.file_number != 0) {
        if (auto e = held_by_another(session, session.declaration.file_number);
            e != dos::error::none)
            return e;
        return write_declaration_file(session, session.declaration.file_number,
                                      dos::Replace::existing);
    }
    for (int attempt = 0; attempt < kNumberAttempts; ++attempt) {
        auto taken = formats::take_declaration_number(files_of(session));
        if (!taken.ok()) return taken.error;
        session.declaration.file_number = taken.value;
        const auto e = write_declaration_file(session, taken.value, dos::Replace::only_new);
        if (e != dos::error::access_denied ||
            !files_of(session).exists(formats::declaration_path(taken.value)))
            return e;
        session.declaration.file_number = 0;
    }
    return dos::error::access_denied;
}

void report_save_failure(EditorSession& session, dos::Error error) {
    session.host.message(error == dos::error::lock_violation ? bytes_of(text::in_use)
                                                             : bytes_of(text::write_error));
}

bool claim_declaration(EditorSession& session, std::uint16_t number) {
    session.view_only = false;
    auto held = files_of(session).lock(formats::declaration_path(number), dos::LockWait::no);
    if (held.ok()) {
        session.declaration_lock = std::move(held.value);
        return true;
    }
    // A root that takes no lock (read-only) opens as usual; its saves report themselves.
    if (held.error != dos::error::lock_violation) return true;
    if (session.host.ask_yes_no(text::in_use_question) != answer::yes) return false;
    session.view_only = true;
    return true;
}

void end_editing_job(EditorSession& session) {
    session.declaration.release_declaration();
    // A safety copy that stays is offered again at the next start: nothing is lost.
    if (!session.view_only) (void)files_of(session).remove(formats::kSafetyCopyPath);
    session.declaration_lock.release();
    session.view_only = false;
}

Ending finish_editing(EditorSession& session) {
    if (session.view_only) {
        end_editing_job(session);
        return Ending::discarded;
    }
    switch (session.host.ask_yes_no(text::save_question)) {
        case answer::yes:
            if (const auto failed = save_declaration(session); failed != dos::error::none) {
                report_save_failure(session, failed);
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

dos::Error write_without_ending(EditorSession& session,
                                const std::function<void(const CopyHandOver&)>& work) {
    if (session.declaration.current_item == 0) return dos::error::invalid_function;
    if (session.view_only) return dos::error::lock_violation;
    const bool temporary = session.declaration.file_number == 0;
    auto number = temporary ? number_for_copy(session) : session.declaration.file_number;
    if (!number) return dos::error::file_not_found;
    if (!temporary)
        if (auto e = held_by_another(session, *number); e != dos::error::none) return e;
    if (auto e = write_declaration_file(
            session, *number, temporary ? dos::Replace::only_new : dos::Replace::existing);
        e != dos::error::none)
        return e;
    work(CopyHandOver{1, session.declaration.items.count(), *number});
    // The copy is made; a temporary that stays is a spare numbered file, nothing of the work.
    if (temporary) (void)files_of(session).remove(formats::declaration_path(*number));
    return dos::error::none;
}

bool check_loaded_declaration(EditorSession& session) {
    bool sound = formats::record_crc_matches(session.declaration.header);
    for (std::uint16_t k = 1; sound && k <= session.declaration.items.count(); ++k)
        sound = formats::record_crc_matches(session.declaration.items.take(k));
    if (!sound || session.declaration.items.count() == 0) {
        session.host.message(text::read_error);
        return false;
    }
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
