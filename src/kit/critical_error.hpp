#pragma once
// The critical-error handler of the DOS programs answered every critical error (a diskette
// not in, a write-protected disk, a printer off line) with "fail", so the DOS call returned an
// error to the program instead of asking the operator to abort or retry. The DOS layer here
// always behaves that way: every failure comes back to the caller as its DOS error code and
// nothing ever aborts the program. Programs still call this at start-up where they did; it
// has nothing left to do.
#include "hostapi/host.hpp"

namespace gtd::common {

inline void install_critical_error_handler(Host&) {}

}  // namespace gtd::common
