// Leaving the record editor: the save question, and saving, which compacts the file with the
// records in table order (deleted records go, the file is in key order from then on).
#include "kit/exit_code.hpp"
#include "programs/recedt/session.hpp"
#include "programs/recedt/texts.hpp"

namespace gtd::tools::recedt {

std::optional<int> leave(DictionaryEditor& s) {
    if (s.changed) {
        const std::uint16_t reply = s.host.ask_yes_no(kSaveQuestion);
        if (reply == answer::yes) return save(s);
        if (reply != answer::no) return std::nullopt;
    }
    // A file not stored in key order is put in order even when nothing changed.
    if (s.header().order_flag == formats::kOrderAsGiven) return save(s);
    (void)s.file.close();  // only read: closing it loses nothing
    return common::kExitNormal;
}

int save(DictionaryEditor& s) {
    if (s.changed) s.sort_table();
    open_wait_message(s.host, kWriting, s.colours);
    const auto numbers = s.table.numbers();
    const auto failed = s.file.compact(numbers);
    s.host.close_window();
    if (!failed.ok()) s.host.message(kWriteFailed);
    return failed.ok() ? common::kExitNormal : common::kExitFatal;
}

}  // namespace gtd::tools::recedt
