#pragma once
// From a parsed DOS path to the host: drive directories, case-blind lookup of each component
// against the directory listing, confinement of the result to its drive directory, and the
// host's answers (errno, file modes) in DOS terms.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/dos/dos_path.hpp"
#include "platform/dos/files.hpp"

namespace gtd::dos {

// The host directory of a drive, or nullopt when the machine has no such drive.
std::optional<std::filesystem::path> drive_directory(const DriveMap& drives, Drive drive);

// A diskette is write-protected while its directory holds this file (or cannot be written).
inline constexpr std::string_view kWriteProtectMark = ".write-protect";
bool write_protected(const std::filesystem::path& drive_dir);

struct HostPath {
    Drive drive = Drive::c;
    std::filesystem::path path;
    // The same entry relative to its drive directory: what the host calls are given, through
    // the drive's Beneath.
    std::filesystem::path relative;
    // Type of the entry (symbolic links followed); not_found when only the last component is
    // missing, in which case path ends in its lower-case name, ready to be created.
    std::filesystem::file_type type = std::filesystem::file_type::not_found;
    bool exists() const { return type != std::filesystem::file_type::not_found; }
    bool directory() const { return type == std::filesystem::file_type::directory; }
    bool regular() const { return type == std::filesystem::file_type::regular; }
};

// Errors: invalid_drive, drive_not_ready (a diskette directory is missing), path_not_found
// (a directory on the way is missing or not a directory), file_not_found (the entry
// leads out of its drive through a symbolic link).
Result<HostPath> resolve_host_path(const DriveMap& drives, const DosPath& path);
// write_protected for a diskette drive that is, else none (the root is never protected).
Error write_refusal(const DriveMap& drives, Drive drive);
// Changing an existing entry: also access_denied when it is read-only (checked here, since
// the host lets its superuser write such files anyway).
Error write_refusal(const DriveMap& drives, const HostPath& at);

// Parse and resolve in one step.
Result<HostPath> locate(const DriveMap& drives, std::string_view dos_path,
                        PathUse use = PathUse::name);

// Where an entry reached through symbolic links lies, relative to the drive directory with
// every link on the way resolved; nullopt when a link carries it out of the drive directory.
std::optional<std::filesystem::path> within_drive(const std::filesystem::path& drive_dir,
                                                  const std::filesystem::path& entry);

// The DOS error for a failed host call.
Error dos_error_of(int host_errno);
// Directory or archive, read-only when the owner may not write.
std::uint8_t attributes_of(const struct stat& entry);

}  // namespace gtd::dos
