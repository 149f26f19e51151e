#pragma once
// Start mode 0: a stored declaration chosen in the declaration list, loaded through the loader
// under the editor's layout, checked, and edited in the form; saving rewrites its own file.
#include <cstdint>
#include <vector>

#include "platform/text/cp866.hpp"
#include "programs/declar/editor_session.hpp"

namespace gtd::editor {

inline constexpr auto kOpenDeclarationTitle = " ОТКРЫТЬ СТАРУЮ ДЕКЛАРАЦИЮ "_cp;

// The declaration the operator chooses in the list of doc (one only) under the window title;
// 0 when nothing was chosen or the list could not run or ended in error.
std::uint16_t choose_declaration(EditorSession& session, ByteSpan title);
// The numbers the list hands back in list order, without empty slots; mode kChooseOne or
// kMarkSeveral of the list request. Empty as above.
std::vector<std::uint16_t> choose_declarations(EditorSession& session, ByteSpan title,
                                               std::uint8_t mode);

// Declaration `number` handed over by the loader, checked and in the session with item 1 current
// and every item's code remembered as loaded; it owns its file from then on. false after the read
// error message, with nothing in the session, when the hand-over fails the check.
bool load_declaration(EditorSession& session, std::uint16_t number);

// The declaration the operator chooses under the window title, loaded and checked as above;
// false when nothing was chosen or it did not load.
bool load_chosen_declaration(EditorSession& session, ByteSpan title);

// The job: choose, load, then edit in the form. The exit code.
int open_declaration_job(EditorSession& session);

}  // namespace gtd::editor
