/*
 * Answers first-sector reads and writes with a status byte alone, worked out afresh on each call
 * from the state of the drive's directory; no sector data is moved.
 */
#include "platform/dos/diskettes.hpp"

#include <system_error>

#include "platform/dos/host_path.hpp"

namespace gtd::dos {

namespace {

constexpr std::uint8_t kDone = 0x00;
constexpr std::uint8_t kWriteProtected = 0x03;
constexpr std::uint8_t kNotReady = 0x80;

// The directory of diskette drive 0 or 1, when the drive is installed and holds a diskette.
std::optional<std::filesystem::path> inserted(const DriveMap& drives, int drive) {
    if (drive < 0 || drive >= drives.diskette_count || drive > 1) return std::nullopt;
    auto dir = drive_directory(drives, drive == 0 ? Drive::a : Drive::b);
    std::error_code ec;
    // The error_code form does not throw, so a directory that cannot be examined counts as an
    // empty drive.
    if (!dir || !std::filesystem::is_directory(*dir, ec)) return std::nullopt;
    return dir;
}

}  // namespace

std::uint8_t Diskettes::read_first_sector(int drive) const {
    return inserted(drives_, drive) ? kDone : kNotReady;
}

std::uint8_t Diskettes::write_first_sector(int drive) const {
    const auto dir = inserted(drives_, drive);
    if (!dir) return kNotReady;
    return write_protected(*dir) ? kWriteProtected : kDone;
}

}  // namespace gtd::dos
