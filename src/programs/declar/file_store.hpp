#pragma once
// The declaration file store as the editor uses it: saving when editing ends, ending without
// saving, writing the file without ending (for the electronic copy), and the CRC-32 test of a
// declaration handed over by the loader. None of it draws a screen but the fixed messages.
#include <cstdint>
#include <functional>

#include "programs/declar/editor_session.hpp"

namespace gtd::editor {

// Seals the records and writes the declaration to its file; a declaration without a file
// first takes the next number from the counter, keeps it in the "Декларация N" field and owns
// that file from then on. 0, or the DOS error (the stored file, if any, is then unchanged).
dos::Error save_declaration(EditorSession& session);

// The end of an editing job: goods item blocks released, the safety copy deleted, the
// declaration's lock given back.
void end_editing_job(EditorSession& session);

// The operator told why a save failed: another workstation holds the declaration, or the
// write error; the stored file is unchanged either way.
void report_save_failure(EditorSession& session, dos::Error error);

// Before a stored declaration is opened for editing: takes its lock. When another workstation
// holds it, the operator chooses between viewing it (true, view_only set) and leaving (false).
bool claim_declaration(EditorSession& session, std::uint16_t number);

// How the ending question was answered.
enum class Ending { saved, discarded, resume };

// "Сохранить документ на диске?": yes saves and ends the job, no ends it without saving, Esc
// goes back to editing. A save that fails is reported and goes back to editing too, with
// nothing lost. A declaration only viewed ends without the question.
Ending finish_editing(EditorSession& session);

// The three 16-bit values the electronic copy reads: 1, the number of goods items and the
// declaration number the file was written under.
struct CopyHandOver {
    std::uint16_t declarations = 1;
    std::uint16_t goods_items = 0;
    std::uint16_t number = 0;
};

// Writes the declaration to disk without ending and runs `work` on it. A declaration without
// a file is written under the number of its "Декларация N" field (the counter is left alone;
// when that file exists already, the next free number is used and shown instead), and the
// file is deleted again after `work`. The current goods item stays current. 0, or the DOS
// error of the write (then `work` does not run).
dos::Error write_without_ending(EditorSession& session,
                                const std::function<void(const CopyHandOver&)>& work);

// The CRC-32 test right after the loader has handed a declaration over: on the first record
// that fails, the read error message is shown and false comes back. When all pass, every
// item's code is remembered as loaded and item 1 becomes current.
bool check_loaded_declaration(EditorSession& session);

}  // namespace gtd::editor
