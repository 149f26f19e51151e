#pragma once
// The safety copy dat\avtosave.dat: while the form is edited, the declaration is written there
// about once a minute (by the BIOS tick count), so an interrupted edit can be restored.
#include <cstdint>

#include "programs/declar/editor_session.hpp"

namespace gtd::editor {

// Ticks between two safety copies, about 55 seconds.
inline constexpr std::uint16_t kSafetyCopyTicks = 1000;

// The form has opened: the first copy falls due 1000 ticks from now.
void start_safety_clock(EditorSession& session);

// Called before each field is edited: writes the copy when 1000 ticks or more have passed
// since the last one and no field mark has been changed in this run. true when it wrote.
bool keep_safety_copy(EditorSession& session, bool field_marks_changed);

// The copy written now (created anew), the current goods item stored first. 0 or the DOS error.
dos::Error write_safety_copy(EditorSession& session);

}  // namespace gtd::editor
