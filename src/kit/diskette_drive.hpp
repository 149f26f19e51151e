#pragma once
// The diskette drive choice of the programs that write to or read from a diskette: with at
// most one drive installed, A is taken without asking; otherwise a window with a heading,
// " укажите системе имя дискеты" and the choice line "     A       B      Отказ".
#include <optional>

#include "hostapi/host.hpp"

namespace gtd::common {

// Drive numbers as the BIOS disk service counts them.
inline constexpr int kDriveA = 0, kDriveB = 1;

// heading: the window's first line, from its second column. The drive, or nullopt for "Отказ"
// (Esc, a right click or the word itself).
std::optional<int> choose_diskette_drive(Host& host, ByteSpan heading);

// 'A' or 'B'.
constexpr char drive_letter(int drive) {
    return drive == kDriveB ? 'B' : 'A';
}

}  // namespace gtd::common
