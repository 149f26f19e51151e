#pragma once
// The report (F9): one line per declaration of the list, straight to the first parallel port.
#include "programs/dolist/session.hpp"

namespace gtd::docs {

// Prints the report unless the printer is busy; Esc between lines stops it. False when a
// declaration or its type description could not be read.
bool print_report(ListSession& s);

}  // namespace gtd::docs
