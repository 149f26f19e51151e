// The name half of the DOS file services: delete, rename, make directory, find first / next,
// free space and path lookup.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <tuple>

#include "platform/dos/directory_blocks.hpp"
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
    // Only the special bits the mask lacks can refuse an entry. A hidden file 0x22 under mask 0x10
    // leaves 0x22 & 0x16 & ~0x10 = 0x02 and is refused; mask 0x02 leaves 0 and it is reported.
    // Read-only and archive lie outside kSpecial, so they play no part.
    return (attributes & kSpecial & ~mask) == 0;
}

// Number 0, the current drive, is taken as C. Any number but 0 to 3 gives nullopt, which
// free_space turns into invalid_drive.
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

// The order of the checks decides the error: a missing name is file_not_found even on a drive that
// refuses writes, and a directory is access_denied before the drive is asked. The result is a
// drive and a path relative to it, so that the deletion goes through folder_of.
Result<Files::Removable> Files::removable(std::string_view dos_path) const {
    using R = Result<Removable>;
    const auto at = locate(drives_, dos_path);
    if (!at.ok()) return R::failure(at.error);
    if (!at.value.exists()) return R::failure(error::file_not_found);
    if (at.value.directory()) return R::failure(error::access_denied);
    if (const auto refused = write_refusal(drives_, at.value); refused != error::none)
        return R::failure(refused);
    return R{{at.value.drive, at.value.relative}};
}

Error Files::remove(std::string_view dos_path) {
    const auto at = removable(dos_path);
    if (!at.ok()) return at.error;
    // Reached after the checks have passed, directly before the host call: a refused deletion does
    // not count as a step.
    save_stop_.step();
    // The boundary from folder_of is a temporary that lives until the whole return expression is
    // evaluated, so errno is read before its destructor runs. Splitting the statement could let
    // the destructor change errno first.
    return folder_of(at.value.drive).remove(at.value.relative) == 0 ? error::none
                                                                    : dos_error_of(errno);
}

Error Files::rename(std::string_view from, std::string_view to) {
    const auto source_path = parse_dos_path(from);
    if (!source_path.ok()) return source_path.error;
    const auto target_path = parse_dos_path(to);
    if (!target_path.ok()) return target_path.error;
    // Compared on the parsed paths, before the host is looked at: a move from A to C is
    // not_same_device even when the source is missing.
    if (source_path.value.drive != target_path.value.drive) return error::not_same_device;

    const auto source = resolve_host_path(drives_, source_path.value);
    if (!source.ok()) return source.error;
    if (!source.value.exists()) return error::file_not_found;
    const auto target = resolve_host_path(drives_, target_path.value);
    if (!target.ok()) return target.error;
    // DOS never replaces an existing entry.
    if (target.value.exists()) return error::access_denied;
    // One drive is enough to ask about, since both paths are known to share it by now.
    if (const auto refused = write_refusal(drives_, source.value.drive); refused != error::none)
        return refused;
    save_stop_.step();
    return folder_of(source.value.drive).rename(source.value.relative, target.value.relative) == 0
               ? error::none
               : dos_error_of(errno);
}

Error Files::make_directory(std::string_view dos_path) {
    const auto at = locate(drives_, dos_path);
    if (!at.ok()) return at.error;
    // A file of that name refuses the call just as a directory does.
    if (at.value.exists()) return error::access_denied;
    if (const auto refused = write_refusal(drives_, at.value.drive); refused != error::none)
        return refused;
    return folder_of(at.value.drive).make_directory(at.value.relative) == 0 ? error::none
                                                                            : dos_error_of(errno);
}

namespace {

// A find pattern's folder on the host, with the pattern of its last part.
struct SearchPlace {
    HostPath dir;
    // Kept beside the folder because found_entry tests links against the drive's directory, not
    // against the searched folder: a link to another folder of the same drive still counts.
    fs::path drive_dir;
    DirectoryName pattern;
};

Result<SearchPlace> search_place(const DriveMap& drives, std::string_view dos_pattern) {
    using R = Result<SearchPlace>;
    auto parsed = parse_dos_path(dos_pattern, PathUse::pattern);
    if (!parsed.ok()) return R::failure(parsed.error);
    // A path with no component, such as a bare root, holds no pattern to match, and back() and
    // pop_back() below need at least one.
    if (parsed.value.components.empty()) return R::failure(error::no_more_files);
    const DirectoryName pattern = pattern_name(parsed.value.components.back());
    parsed.value.components.pop_back();
    const auto dir = resolve_host_path(drives, parsed.value);
    if (!dir.ok()) return R::failure(dir.error);
    if (!dir.value.directory()) return R::failure(error::path_not_found);
    return R{SearchPlace{dir.value, *drive_directory(drives, dir.value.drive), pattern}};
}

// What find first reports of a host entry that matched by name; nullopt when it does not
// count (neither file nor folder, a link leaving the drive, refused by the mask).
std::optional<FoundFile> found_entry(const SearchPlace& place, const fs::path& entry_path,
                                     const DirectoryName& name, std::uint8_t mask) {
    struct stat entry {};
    // lstat shows a link as itself, so that its target can be checked against the drive before it
    // is followed. The stat after that overwrites entry, and type, size and time below are then
    // the target's. A dangling link fails there and is left out.
    if (::lstat(entry_path.c_str(), &entry) != 0) return std::nullopt;
    if (S_ISLNK(entry.st_mode) &&
        (!within_drive(place.drive_dir, entry_path) || ::stat(entry_path.c_str(), &entry) != 0))
        return std::nullopt;
    if (!S_ISREG(entry.st_mode) && !S_ISDIR(entry.st_mode)) return std::nullopt;
    const std::uint8_t entry_attributes = attributes_of(entry);
    if (!wanted_by_mask(entry_attributes, mask)) return std::nullopt;
    // Sizes beyond 32 bits are capped, not wrapped: a 5 GiB file reports 4294967295, where a plain
    // cast would give 1073741824.
    const auto size = static_cast<std::uint64_t>(entry.st_size);
    return FoundFile{entry_attributes, stamp_of(entry.st_mtime),
                     static_cast<std::uint32_t>(std::min<std::uint64_t>(size, UINT32_MAX)),
                     reported_name(name)};
}

// Host names ride along so that names equal in DOS form sort the same way every time; of
// those the first counts. The entries stay where they are; an order of their places is sorted.
std::vector<FoundFile> in_find_order(std::vector<std::pair<FoundFile, std::string>> found) {
    std::vector<std::uint32_t> order(found.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // Graf.dat and graf.dat both report GRAF.DAT; the host name breaks the tie by byte value, so
    // Graf.dat comes first and is the one kept, whatever order the host lists them in.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return std::tie(found[a].first.name, found[a].second) <
               std::tie(found[b].first.name, found[b].second);
    });
    std::vector<FoundFile> files;
    files.reserve(found.size());
    // Sorting has put equal names side by side, so comparing with the last one kept finds every
    // duplicate. Entries are moved out only now, because the sort still reads their names.
    for (std::uint32_t i : order)
        if (files.empty() || files.back().name != found[i].first.name)
            files.push_back(std::move(found[i].first));
    return files;
}

}  // namespace

Result<FoundFile> Files::find_first(std::string_view dos_pattern, std::uint8_t attributes,
                                    FindState& state) {
    // Cleared before anything can fail, so that find_next after a failed search gives
    // no_more_files and not matches of an earlier one.
    state = FindState{};
    const auto place = search_place(drives_, dos_pattern);
    if (!place.ok()) return Result<FoundFile>::failure(place.error);
    std::vector<std::pair<FoundFile, std::string>> found;
    const int dir =
        folder_of(place.value.dir.drive).open(place.value.dir.relative, O_RDONLY | O_DIRECTORY);
    // A folder that cannot be opened leaves found empty, and the search ends as no_more_files.
    if (dir >= 0) {
        for_each_directory_entry(dir, [&](std::string_view host_name, unsigned char) {
            const auto name = directory_name(host_name);
            if (!name || !matches(place.value.pattern, *name)) return;
            // The name is tested first, so the host is asked about an entry's type, size and time
            // only when it matches the pattern.
            if (auto file =
                    found_entry(place.value, place.value.dir.path / host_name, *name, attributes))
                found.push_back({std::move(*file), std::string(host_name)});
        });
        ::close(dir);
    }
    // The whole result is gathered here: files created or deleted between later find_next calls do
    // not change what those calls return.
    state.matches = in_find_order(std::move(found));
    return find_next(state);
}

std::vector<FoundFile> Files::list_names(std::string_view dos_pattern, std::uint8_t attributes) {
    const auto place = search_place(drives_, dos_pattern);
    // An invalid pattern, a missing folder and a folder without matches all give an empty list;
    // the caller cannot tell them apart.
    if (!place.ok()) return {};
    const int dir =
        folder_of(place.value.dir.drive).open(place.value.dir.relative, O_RDONLY | O_DIRECTORY);
    if (dir < 0) return {};
    std::vector<std::pair<FoundFile, std::string>> found;
    for_each_directory_entry(dir, [&](std::string_view host_name, unsigned char type) {
        const auto name = directory_name(host_name);
        if (!name || !matches(place.value.pattern, *name)) return;
        // Files and folders are known from the entry itself; anything else is looked up.
        std::optional<FoundFile> file;
        if (type == DT_REG || type == DT_DIR) {
            const std::uint8_t kind = type == DT_DIR ? attribute::directory : attribute::archive;
            if (wanted_by_mask(kind, attributes))
                file = FoundFile{kind, {}, 0, reported_name(*name)};
        } else {
            // Links come here, and so does DT_UNKNOWN, which some file systems give for their
            // entries.
            file = found_entry(place.value, place.value.dir.path / host_name, *name, attributes);
            // Cleared so that an entry looks the same whichever branch found it.
            if (file) file->stamp = {}, file->size = 0;
        }
        if (file) found.push_back({std::move(*file), std::string(host_name)});
    });
    ::close(dir);
    return in_find_order(std::move(found));
}

Result<FileStamp> Files::stamp_of_file(std::string_view dos_path) {
    const auto at = locate(drives_, dos_path);
    if (!at.ok()) return Result<FileStamp>::failure(at.error);
    if (!at.value.exists()) return Result<FileStamp>::failure(error::file_not_found);
    struct stat entry {};
    // The file can vanish after the lookup, so this call has its own error. stat follows a link,
    // which gives the target's time as found_entry does.
    if (::stat(at.value.path.c_str(), &entry) != 0)
        return Result<FileStamp>::failure(dos_error_of(errno));
    return Result<FileStamp>{stamp_of(entry.st_mtime)};
}

Result<FoundFile> Files::find_next(FindState& state) {
    // With three matches, next runs 0, 1, 2 and stops at 3; further calls keep failing without
    // moving it.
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
    // The same failure means different things: a diskette's folder may be gone, like a drive with
    // no disk in it, while C has no such state.
    if (::statvfs(dir->c_str(), &space) != 0)
        return R::failure(*letter == Drive::c ? error::invalid_drive : error::drive_not_ready);
    // f_bavail counts blocks of f_frsize bytes open to ordinary users. The product is taken in 64
    // bits: 2000000 blocks of 4096 bytes are 8192000000, more than 32 bits hold.
    return R{std::uint64_t{space.f_bavail} * space.f_frsize};
}

std::optional<fs::path> Files::resolve(std::string_view dos_path) const {
    const auto at = locate(drives_, dos_path);
    if (!at.ok()) return std::nullopt;
    // The path is returned whether or not the file exists; a caller that needs it to exist must
    // test that itself.
    return at.value.path;
}

bool Files::same_file(std::uint16_t handle, std::string_view dos_path) {
    const OpenFile* file = find_handle(handle);
    const auto at = locate(drives_, dos_path);
    struct stat open_entry {
    }, named{};
    // Inode numbers are unique only within one file system, so the device is compared too. The
    // open handle keeps its inode in use, so a file that replaced it cannot carry the same number.
    // An unknown handle or a bad path gives false.
    return file != nullptr && at.ok() && ::fstat(file->fd, &open_entry) == 0 &&
           ::stat(at.value.path.c_str(), &named) == 0 && open_entry.st_ino == named.st_ino &&
           open_entry.st_dev == named.st_dev;
}

bool Files::exists(std::string_view dos_path) const {
    const auto at = locate(drives_, dos_path);
    // Directories count as existing too, and a path that cannot be resolved is simply false.
    return at.ok() && at.value.exists();
}

}  // namespace gtd::dos
