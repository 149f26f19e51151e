#pragma once
// The electronic copy's data files of a new root: the two table headers dat\cb301.dat and
// dat\cb302.dat, and the converter dat\task.dat, all scrambled. The converter shipped is a
// stand-in that hands the copy image over unchanged; the customs office's own converter goes
// in its place.
#include <string>

#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

[[nodiscard]] Built<> write_copy_files(dos::Files& files);

}  // namespace gtd::mkroot
