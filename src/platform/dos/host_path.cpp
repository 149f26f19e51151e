#include "platform/dos/host_path.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "platform/dos/folder_names.hpp"
#include "platform/dos/root_folders.hpp"

namespace gtd::dos {

namespace fs = std::filesystem;

namespace {

std::string with_case(std::string_view name, char (*convert)(char)) {
    std::string out(name);
    for (char& c : out) c = convert(c);
    return out;
}

// Every spelling of name in another case, in byte order; nullopt when it has more letters than
// are worth looking up one by one.
std::optional<std::vector<std::string>> other_spellings(std::string_view name) {
    constexpr std::size_t kMostLetters = 4;
    std::vector<std::size_t> letters;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (ascii_lower(name[i]) != ascii_upper(name[i])) letters.push_back(i);
    if (letters.size() > kMostLetters) return std::nullopt;
    std::vector<std::string> spellings;
    for (std::size_t mask = 0; mask < (std::size_t{1} << letters.size()); ++mask) {
        std::string spelled(name);
        // The first letter's bit is the highest: capitals sort first, so the order is the bytes'.
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const bool lower = (mask >> (letters.size() - 1 - k) & 1) != 0;
            spelled[letters[k]] =
                lower ? ascii_lower(name[letters[k]]) : ascii_upper(name[letters[k]]);
        }
        spellings.push_back(std::move(spelled));
    }
    return spellings;
}

// An entry of a folder, with what lstat said of it.
struct Entry {
    fs::path path;
    struct stat about {};
};

// Uses lstat, so a symbolic link is reported as itself and a dangling one still counts as found;
// resolve_host_path follows it later. Any lstat failure, not just a missing name, reads as no
// entry.
std::optional<Entry> entry_at(fs::path path) {
    Entry entry{std::move(path)};
    if (::lstat(entry.path.c_str(), &entry.about) != 0) return std::nullopt;
    return entry;
}

// The entry of dir whose name matches case-blind. The spellings the suite and its builder use
// are tried first, so the folder's other names (which need its stat, from folder()) are asked
// only for names stored in an odd case or missing. Several entries may differ only in case;
// the smallest name wins, whatever the listing order.
template <typename FolderStat>
std::optional<Entry> find_entry(const fs::path& dir, FolderStat folder, std::string_view name) {
    if (auto exact = entry_at(dir / name)) return exact;
    const std::string lower = with_case(name, ascii_lower), upper = with_case(name, ascii_upper);
    const auto asked = [&](std::string_view spelled) {
        return spelled == name || spelled == lower || spelled == upper;
    };
    for (const auto& spelled : {lower, upper})
        if (spelled != name)
            if (auto found = entry_at(dir / spelled)) return found;
    const struct stat* about = folder();
    if (about == nullptr) return std::nullopt;
    // A name of few letters (a declaration's digits and extension) has few other spellings:
    // each is looked up rather than the folder's names, which for doc are thousands.
    if (auto spellings = other_spellings(name)) {
        if (auto kept = FolderNames::shared().kept_match(*about, name)) {
            if (!*kept) return std::nullopt;
            return entry_at(dir / **kept);
        }
        std::optional<Entry> smallest;
        // The usual spellings were looked up above and are not there.
        for (const auto& spelled : *spellings)
            if (!asked(spelled))
                if (auto found = entry_at(dir / spelled); found && !smallest) smallest = found;
        if (!smallest) FolderNames::shared().missed(dir, *about);
        return smallest;
    }
    const auto smallest = FolderNames::shared().smallest_match(dir, *about, name);
    if (!smallest) return std::nullopt;
    return entry_at(dir / *smallest);
}

fs::file_type file_type_of(const struct stat& entry) {
    if (S_ISREG(entry.st_mode)) return fs::file_type::regular;
    if (S_ISDIR(entry.st_mode)) return fs::file_type::directory;
    if (S_ISLNK(entry.st_mode)) return fs::file_type::symlink;
    if (S_ISCHR(entry.st_mode)) return fs::file_type::character;
    if (S_ISBLK(entry.st_mode)) return fs::file_type::block;
    if (S_ISFIFO(entry.st_mode)) return fs::file_type::fifo;
    if (S_ISSOCK(entry.st_mode)) return fs::file_type::socket;
    return fs::file_type::unknown;
}

// weakly_canonical accepts a tail that does not exist, so a path about to be created can be
// checked too.
std::optional<fs::path> canonical_or_none(const fs::path& p) {
    std::error_code ec;
    fs::path out = fs::weakly_canonical(p, ec);
    if (ec) return std::nullopt;
    // A trailing slash leaves an empty last element, which would match nothing in inside_drive:
    // "/srv/a/" becomes "/srv/a".
    if (out.filename().empty()) out = out.parent_path();
    return out;
}

}  // namespace

std::optional<fs::path> drive_directory(const DriveMap& drives, Drive drive) {
    switch (drive) {
        case Drive::c:
            return drives.root;
        case Drive::a:
            // The count decides which drives exist: with 1 there is an A but no B, even if drive_b
            // is set.
            if (drives.diskette_count < 1) return std::nullopt;
            return drives.drive_a.empty() ? drives.root / "host" / "a" : drives.drive_a;
        case Drive::b:
            if (drives.diskette_count < 2) return std::nullopt;
            return drives.drive_b.empty() ? drives.root / "host" / "b" : drives.drive_b;
    }
    return std::nullopt;
}

bool write_protected(const fs::path& drive_dir) {
    std::error_code ec;
    // symlink_status does not follow links, so a mark that is a dangling link still protects.
    return fs::exists(fs::symlink_status(drive_dir / kWriteProtectMark, ec)) ||
           ::access(drive_dir.c_str(), W_OK) != 0;
}

Error write_refusal(const DriveMap& drives, Drive drive) {
    if (drive == Drive::c) return error::none;
    const auto dir = drive_directory(drives, drive);
    return dir && write_protected(*dir) ? error::write_protected : error::none;
}

Error write_refusal(const DriveMap& drives, const HostPath& at) {
    if (const auto refused = write_refusal(drives, at.drive); refused != error::none)
        return refused;
    struct stat entry {};
    if (at.exists() && ::stat(at.path.c_str(), &entry) == 0 &&
        (attributes_of(entry) & attribute::read_only) != 0)
        return error::access_denied;
    return error::none;
}

std::optional<fs::path> within_drive(const fs::path& drive_dir, const fs::path& entry) {
    const auto base = canonical_or_none(drive_dir);
    const auto target = canonical_or_none(entry);
    if (!base || !target) return std::nullopt;
    const auto [in_base, in_target] =
        std::mismatch(base->begin(), base->end(), target->begin(), target->end());
    if (in_base != base->end()) return std::nullopt;
    fs::path relative;
    for (auto part = in_target; part != target->end(); ++part) relative /= *part;
    return relative;
}

Result<HostPath> resolve_host_path(const DriveMap& drives, const DosPath& dos) {
    using R = Result<HostPath>;
    const auto base = drive_directory(drives, dos.drive);
    if (!base) return R::failure(error::invalid_drive);
    // The drive directory's own stat is taken only when a name in it is not found as spelled:
    // a missing drive directory shows there, and so does the folder the odd case is asked of.
    struct stat folder {};
    bool drive_missing = false, folder_known = false;
    const auto drive_error = dos.drive == Drive::c ? error::path_not_found : error::drive_not_ready;
    const auto folder_stat = [&]() -> const struct stat* {
        if (!folder_known) {
            folder_known = true;
            drive_missing = ::stat(base->c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode);
        }
        return drive_missing ? nullptr : &folder;
    };
    if (dos.components.empty() && folder_stat() == nullptr) return R::failure(drive_error);

    fs::path at = *base;
    // Kept as text while it grows: cheaper than a path appended to component by component.
    std::string relative;
    const auto add_to_relative = [&relative](std::string_view name) {
        if (!relative.empty()) relative += '/';
        relative += name;
    };
    for (std::size_t i = 0; i < dos.components.size(); ++i) {
        const bool last = i + 1 == dos.components.size();
        // A folder of the root itself (not a link) is looked up once and then kept.
        const bool root_folder = dos.drive == Drive::c && i == 0 && !last;
        std::optional<Entry> entry;
        if (root_folder)
            if (auto kept = RootFolders::shared().find(base->native(), dos.components[i]))
                entry = Entry{std::move(kept->path), kept->about};
        if (!entry) {
            entry = find_entry(at, folder_stat, dos.components[i]);
            if (root_folder && entry && S_ISDIR(entry->about.st_mode))
                RootFolders::shared().keep(base->native(), dos.components[i],
                                           {entry->path, entry->about});
        }
        if (drive_missing) return R::failure(drive_error);
        if (!entry) {
            if (!last) return R::failure(error::path_not_found);
            const auto name = with_case(dos.components[i], ascii_lower);
            add_to_relative(name);
            return R{HostPath{dos.drive, at / name, std::move(relative)}};
        }
        folder_known = true;
        at = std::move(entry->path);
        const std::string_view found = at.native();
        add_to_relative(found.substr(found.rfind('/') + 1));
        folder = entry->about;
        auto type = file_type_of(folder);
        if (S_ISLNK(folder.st_mode)) {
            // The host calls are given the path the links lead to, which the drive's boundary
            // walks without a link that an absolute name would make it refuse.
            auto resolved = within_drive(*base, at);
            if (!resolved) return R::failure(last ? error::file_not_found : error::path_not_found);
            relative = resolved->native();
            // A link is what it leads to; a dangling one leads nowhere.
            type =
                ::stat(at.c_str(), &folder) == 0 ? file_type_of(folder) : fs::file_type::not_found;
        }
        if (last) return R{HostPath{dos.drive, at, std::move(relative), type}};
        if (!S_ISDIR(folder.st_mode)) return R::failure(error::path_not_found);
    }
    return R{HostPath{dos.drive, at, std::move(relative), fs::file_type::directory}};
}

Result<HostPath> locate(const DriveMap& drives, std::string_view dos_path, PathUse use) {
    const auto parsed = parse_dos_path(dos_path, use);
    if (!parsed.ok()) return Result<HostPath>::failure(parsed.error);
    return resolve_host_path(drives, parsed.value);
}

Error dos_error_of(int host_errno) {
    switch (host_errno) {
        case ENOENT:
        case EXDEV:  // the boundary of the drive refused a way out
            return error::file_not_found;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return error::path_not_found;
        case EMFILE:
        case ENFILE:
            return error::too_many_open_files;
        case ENOSPC:
        case EDQUOT:
            return error::disk_full;
        case EIO:
            return error::write_fault;
        default:
            return error::access_denied;
    }
}

// Only the owner's write bit counts: a file of mode 0444 gives archive plus read_only, a directory
// of mode 0755 just directory.
std::uint8_t attributes_of(const struct stat& entry) {
    std::uint8_t attributes = S_ISDIR(entry.st_mode) ? attribute::directory : attribute::archive;
    if ((entry.st_mode & S_IWUSR) == 0) attributes |= attribute::read_only;
    return attributes;
}

}  // namespace gtd::dos
