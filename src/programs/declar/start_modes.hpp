#pragma once
// The jobs of the editor by start mode.
#include <cstdint>

#include "programs/declar/editor_session.hpp"

namespace gtd::editor {

// Runs the job of the start mode; the exit code. A mode without a job ends at once with 0.
int run_start_mode(EditorSession& session, std::uint16_t mode);

}  // namespace gtd::editor
