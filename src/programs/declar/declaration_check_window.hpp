#pragma once
// The declaration check on screen: its window, the error lines marked, a key awaited after
// every goods item (Esc ends the check) and after the closing message. F8 of the form checks
// the declaration being edited; start mode 4 a stored one chosen from the list.
#include <span>

#include "platform/text/cp866.hpp"
#include "programs/declar/editor_session.hpp"

namespace gtd::editor {

inline constexpr auto kCheckDeclarationTitle = " ПРОВЕРКА ДЕКЛАРАЦИИ "_cp;

void show_declaration_check(Host& host, const formats::HeaderRecord& header,
                            std::span<const formats::GoodsItemRecord> items);

// Start mode 4: choose, load, check, release; nothing is saved. The exit code.
int check_declaration_job(EditorSession& session);

}  // namespace gtd::editor
