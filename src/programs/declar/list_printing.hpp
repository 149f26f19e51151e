#pragma once
// Start mode 9: the declarations the operator marks in the list, each loaded and printed in
// full into the host's background spooler, in list order.
#include "platform/text/cp866.hpp"
#include "programs/declar/editor_session.hpp"

namespace gtd::editor {

inline constexpr auto kListPrintingTitle = " РАСПЕЧАТКА ДЕКЛАРАЦИЙ "_cp;
inline constexpr auto kListPrintingMessage =
    "Декларация N       загружается в буфер фоновой печати ..."_cp;

// The exit code: 1 when the print parameters cannot be read.
int list_printing_job(EditorSession& session);

}  // namespace gtd::editor
