#pragma once
// The machine the suite runs on: files, memory, clock, diskettes and the printer port.
#include <memory>

#include "platform/dos/arena.hpp"
#include "platform/dos/clock.hpp"
#include "platform/dos/diskettes.hpp"
#include "platform/dos/files.hpp"
#include "platform/dos/printer_port.hpp"

namespace gtd::dos {

struct Machine {
    Machine(DriveMap drives, std::unique_ptr<Clock> clock, PrinterSink& printer)
        : files(drives), diskettes(files.drives()), port(printer), clock_(std::move(clock)) {}
    Files files;
    Arena arena;
    Diskettes diskettes;
    PrinterPort port;
    Clock& clock() { return *clock_; }

  private:
    std::unique_ptr<Clock> clock_;
};

}  // namespace gtd::dos
