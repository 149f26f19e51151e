#pragma once
// The declaration editor declar: start-up, then the job of its start mode.
#include "hostapi/host.hpp"
#include "programs/declar/editor_session.hpp"

namespace gtd::editor {

// Everything before the job: the host check, cnf\system.cnf (national currency code), today's
// date and the not-used marker. kExitNormal to go on with the job, else the exit code to end
// with (no host, a host too old, no settings file).
int start_up(EditorSession& session);

// The program entry; the exit code.
int declar_main(Host& host);

}  // namespace gtd::editor
