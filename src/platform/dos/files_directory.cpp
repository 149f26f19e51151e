// The name half of the DOS file services: delete, rename, make directory, find first / next,
// free space and path lookup.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <tuple>

#include "platform/dos/directory_names.hpp"
#include "platform/dos/file_stamp.hpp"
#include "platform/dos/files.hpp"
#include "platform/dos/host_path.hpp"
#include "platform/dos/open_file.hpp"

namespace gtd::dos {

namespace fs = std::filesystem;

namespace {

// DOS reports a normal entry always, a hidden, system or directory one only when the mask
// asks for it.
bool wanted_by_mask(std::uint8_t attributes, std::uint8_t mask) {
    constexpr std::uint8_t kSpecial = attribute::hidden | attribute::system | attribute::directory;
    return (attributes & kSpecial & ~mask) == 0;
}

std::optional<Drive> drive_of_number(int drive) {
    switch (drive) {
        case 0:
        case 3:
            return Drive::c;
        case 1:
            return Drive::a;
        case 2:
            return Drive::b;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::uint16_t Files::remove(std::string_view dos_path) {
    const auto at = locate(drives_, dos_path);
    if (!at.ok()) return at.error;
    if (!at.value.exists()) return error::file_not_found;
    if (at.value.directory()) return error::access_denied;
    if (const auto refused = write_refusal(drives_, at.value)) return refused;
    save_stop_.step();
    return ::unlink(at.value.path.c_str()) == 0 ? error::none : dos_error_of(errno);
}

std::uint16_t Files::rename(std::string_view from, std::string_view to) {
    const auto source_path = parse_dos_path(from);
    if (!source_path.ok()) return source_path.error;
    const auto target_path = parse_dos_path(to);
    if (!target_path.ok()) return target_path.error;
    if (source_path.value.drive != target_path.value.drive) return error::not_same_device;

    const auto source = resolve_host_path(drives_, source_path.value);
    if (!source.ok()) return source.error;
    if (!source.value.exists()) return error::file_not_found;
    const auto target = resolve_host_path(drives_, target_path.value);
    if (!target.ok()) return target.error;
    // DOS never replaces an existing entry.
    if (target.value.exists()) return error::access_denied;
    if (const auto refused = write_refusal(drives_, source.value.drive)) return refused;
    save_stop_.step();
    return ::rename(source.value.path.c_str(), target.value.path.c_str()) == 0
               ? error::none
               : dos_error_of(errno);
}

std::uint16_t Files::make_directory(std::string_view dos_path) {
    const auto at = locate(drives_, dos_path);
    if (!at.ok()) return at.error;
    if (at.value.exists()) return error::access_denied;
    if (const auto refused = write_refusal(drives_, at.value.drive)) return refused;
    return ::mkdir(at.value.path.c_str(), 0777) == 0 ? error::none : dos_error_of(errno);
}

Result<FoundFile> Files::find_first(std::string_view dos_pattern, std::uint8_t attributes,
                                    FindState& state) {
    using R = Result<FoundFile>;
    state = FindState{};
    auto parsed = parse_dos_path(dos_pattern, PathUse::pattern);
    if (!parsed.ok()) return R::failure(parsed.error);
    if (parsed.value.components.empty()) return R::failure(error::no_more_files);
    const DirectoryName pattern = pattern_name(parsed.value.components.back());
    parsed.value.components.pop_back();
    const auto dir = resolve_host_path(drives_, parsed.value);
    if (!dir.ok()) return R::failure(dir.error);
    if (!dir.value.directory()) return R::failure(error::path_not_found);
    const auto drive_dir = drive_directory(drives_, dir.value.drive);

    // Host names ride along so that names equal in DOS form sort the same way every time.
    std::vector<std::pair<FoundFile, std::string>> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir.value.path, ec), end; !ec && it != end; it.increment(ec)) {
        std::string host_name = it->path().filename().string();
        const auto name = directory_name(host_name);
        if (!name || !matches(pattern, *name)) continue;
        struct stat entry {};
        if (::stat(it->path().c_str(), &entry) != 0) continue;
        if (!S_ISREG(entry.st_mode) && !S_ISDIR(entry.st_mode)) continue;
        if (it->is_symlink(ec) && !inside_drive(*drive_dir, it->path())) continue;
        const std::uint8_t entry_attributes = attributes_of(entry);
        if (!wanted_by_mask(entry_attributes, attributes)) continue;
        const auto size = static_cast<std::uint64_t>(entry.st_size);
        found.push_back(
            {FoundFile{entry_attributes, stamp_of(entry.st_mtime),
                       static_cast<std::uint32_t>(std::min<std::uint64_t>(size, UINT32_MAX)),
                       reported_name(*name)},
             std::move(host_name)});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.name, a.second) < std::tie(b.first.name, b.second);
    });
    const auto duplicate =
        std::unique(found.begin(), found.end(),
                    [](const auto& a, const auto& b) { return a.first.name == b.first.name; });
    found.erase(duplicate, found.end());
    state.matches.reserve(found.size());
    for (auto& [file, host_name] : found) state.matches.push_back(std::move(file));
    return find_next(state);
}

Result<FoundFile> Files::find_next(FindState& state) {
    if (state.next >= state.matches.size()) return Result<FoundFile>::failure(error::no_more_files);
    return Result<FoundFile>{state.matches[state.next++]};
}

Result<std::uint64_t> Files::free_space(int drive) {
    using R = Result<std::uint64_t>;
    const auto letter = drive_of_number(drive);
    if (!letter) return R::failure(error::invalid_drive);
    const auto dir = drive_directory(drives_, *letter);
    if (!dir) return R::failure(error::invalid_drive);
    struct statvfs space {};
    if (::statvfs(dir->c_str(), &space) != 0)
        return R::failure(*letter == Drive::c ? error::invalid_drive : error::drive_not_ready);
    return R{std::uint64_t{space.f_bavail} * space.f_frsize};
}

std::optional<fs::path> Files::resolve(std::string_view dos_path) const {
    const auto at = locate(drives_, dos_path);
    if (!at.ok()) return std::nullopt;
    return at.value.path;
}

bool Files::same_file(std::uint16_t handle, std::string_view dos_path) {
    const OpenFile* file = find_handle(handle);
    const auto at = locate(drives_, dos_path);
    struct stat open_entry {
    }, named{};
    return file != nullptr && at.ok() && ::fstat(file->fd, &open_entry) == 0 &&
           ::stat(at.value.path.c_str(), &named) == 0 && open_entry.st_ino == named.st_ino &&
           open_entry.st_dev == named.st_dev;
}

bool Files::exists(std::string_view dos_path) const {
    const auto at = locate(drives_, dos_path);
    return at.ok() && at.value.exists();
}

}  // namespace gtd::dos
