#include "platform/dos/folder_names.hpp"

#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "platform/dos/directory_blocks.hpp"
#include "platform/dos/dos_path.hpp"

namespace gtd::dos {

namespace fs = std::filesystem;

namespace {

// Folders kept at once; the least recently asked is let go first.
constexpr std::size_t kKeptFolders = 64;

constexpr std::uint32_t kWatched = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;

// File systems that only this machine changes, so that inotify sees every change.
constexpr std::array<long, 10> kLocalFileSystems = {
    EXT4_SUPER_MAGIC, TMPFS_MAGIC, XFS_SUPER_MAGIC,   BTRFS_SUPER_MAGIC,    OVERLAYFS_SUPER_MAGIC,
    F2FS_SUPER_MAGIC, RAMFS_MAGIC, MSDOS_SUPER_MAGIC, 0x2FC12FC1 /* zfs */, EXFAT_SUPER_MAGIC};

int case_blind_compare(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(ascii_upper(a[i]));
        const auto y = static_cast<unsigned char>(ascii_upper(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool local_file_system(int folder) {
    struct statfs about {};
    if (::fstatfs(folder, &about) != 0) return false;
    return std::find(kLocalFileSystems.begin(), kLocalFileSystems.end(),
                     static_cast<long>(about.f_type)) != kLocalFileSystems.end();
}

bool FolderNames::CaseBlindOrder::operator()(std::string_view a, std::string_view b) const {
    const int order = case_blind_compare(a, b);
    return order != 0 ? order < 0 : a < b;
}

bool FolderNames::CaseBlindOrder::operator()(std::string_view a, CaseBlindKey b) const {
    return case_blind_compare(a, b.name) < 0;
}

bool FolderNames::CaseBlindOrder::operator()(CaseBlindKey a, std::string_view b) const {
    return case_blind_compare(a.name, b) < 0;
}

FolderNames::Names::Names(std::vector<std::string> listed) : sorted_(std::move(listed)) {
    std::sort(sorted_.begin(), sorted_.end(), CaseBlindOrder{});
    sorted_.erase(std::unique(sorted_.begin(), sorted_.end()), sorted_.end());
}

void FolderNames::Names::insert(std::string_view name) {
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), name, CaseBlindOrder{});
    if (at == sorted_.end() || *at != name) sorted_.emplace(at, name);
}

void FolderNames::Names::erase(std::string_view name) {
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), name, CaseBlindOrder{});
    if (at != sorted_.end() && *at == name) sorted_.erase(at);
}

const std::string* FolderNames::Names::first_not_below(CaseBlindKey key) const {
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), key, CaseBlindOrder{});
    return at == sorted_.end() ? nullptr : &*at;
}

FolderNames::FolderNames() {
    // A child made by fork shares the event queue with its parent: whatever one of them read,
    // the other would miss. The child lets go of its copy (without touching the parent's
    // watches) and starts its own.
    ::pthread_atfork(nullptr, nullptr, [] { shared().drop_all(); });
}

FolderNames& FolderNames::shared() {
    static FolderNames names;
    return names;
}

std::optional<std::string> FolderNames::Folder::smallest_match(std::string_view name,
                                                               std::uint64_t use) {
    used = use;
    // The first entry not below name case-blind: ties sort by their bytes, so of the entries
    // equal to name case-blind it is the smallest.
    const std::string* first = names.first_not_below(CaseBlindKey{name});
    if (first == nullptr || case_blind_compare(*first, name) != 0) return std::nullopt;
    return *first;
}

bool FolderNames::asked_enough(FolderId id, unsigned asks) {
    return ++asked_[id] >= asks;
}

std::optional<std::string> FolderNames::smallest_match(const fs::path& dir,
                                                       const struct stat& folder,
                                                       std::string_view name) {
    apply_events();
    const FolderId id{folder.st_dev, folder.st_ino};
    auto kept = folders_.find(id);
    Folder* at = nullptr;
    if (kept != folders_.end())
        at = &kept->second;
    else if (folder.st_size > kSmallFolderBytes || asked_enough(id, kReadingsBeforeKeeping))
        at = keep(dir, id);
    if (at != nullptr) return at->smallest_match(name, ++uses_);
    // Not kept: read the folder for this one answer.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> best;
    for_each_directory_entry(fd, [&](std::string_view entry, unsigned char) {
        if (case_blind_compare(entry, name) == 0 && (!best || entry < *best)) best = entry;
    });
    ::close(fd);
    return best;
}

std::optional<std::optional<std::string>> FolderNames::kept_match(const struct stat& folder,
                                                                  std::string_view name) {
    if (folders_.empty()) return std::nullopt;
    apply_events();
    const auto kept = folders_.find(FolderId{folder.st_dev, folder.st_ino});
    if (kept == folders_.end()) return std::nullopt;
    return kept->second.smallest_match(name, ++uses_);
}

void FolderNames::missed(const fs::path& dir, const struct stat& folder) {
    const FolderId id{folder.st_dev, folder.st_ino};
    if (folders_.count(id) != 0 || !asked_enough(id, kMissesBeforeKeeping)) return;
    apply_events();
    keep(dir, id);
}

FolderNames::Folder* FolderNames::keep(const fs::path& dir, FolderId id) {
    if (!events_.open()) return nullptr;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // The watch, the identity and the listing all come from the one folder the descriptor
    // holds, whatever its path names meanwhile; the watch starts before the listing is read,
    // so no change falls between them.
    struct stat opened {};
    int watch = -1;
    if (::fstat(fd, &opened) == 0 && FolderId{opened.st_dev, opened.st_ino} == id)
        watch = events_.watch(fd, kWatched);
    std::vector<std::string> entries;
    const bool listed =
        watch >= 0 && for_each_directory_entry(fd, [&](std::string_view entry, unsigned char) {
            if (entry != "." && entry != "..") entries.emplace_back(entry);
        });
    ::close(fd);
    if (!listed) {
        if (watch >= 0 && by_watch_.count(watch) == 0) events_.unwatch(watch);
        return nullptr;
    }
    if (folders_.size() >= kKeptFolders)
        drop(std::min_element(folders_.begin(), folders_.end(), [](const auto& a, const auto& b) {
            return a.second.used < b.second.used;
        }));
    // Two folder identities never share a watch; a watch still listed belongs to a folder gone
    // from its place, whose inode number came back.
    if (const auto old = by_watch_.find(watch); old != by_watch_.end()) folders_.erase(old->second);
    by_watch_[watch] = id;
    Folder& kept = folders_[id];
    kept = Folder{watch, Names(std::move(entries)), ++uses_};
    return &kept;
}

void FolderNames::apply_events() {
    if (folders_.empty()) return;
    const bool whole = events_.drain([&](const inotify_event& event) {
        const auto watched = by_watch_.find(event.wd);
        if (watched == by_watch_.end()) return;
        const auto folder = folders_.find(watched->second);
        if ((event.mask & IN_IGNORED) != 0) {
            // The folder is gone (deleted, or its file system unmounted).
            by_watch_.erase(watched);
            if (folder != folders_.end()) folders_.erase(folder);
            return;
        }
        if (folder == folders_.end() || event.len == 0) return;
        const std::string_view name = event.name;
        if ((event.mask & (IN_CREATE | IN_MOVED_TO)) != 0) folder->second.names.insert(name);
        if ((event.mask & (IN_DELETE | IN_MOVED_FROM)) != 0) folder->second.names.erase(name);
    });
    if (!whole) drop_all();
}

void FolderNames::drop(std::map<FolderId, Folder>::iterator folder) {
    by_watch_.erase(folder->second.watch);
    events_.unwatch(folder->second.watch);
    folders_.erase(folder);
}

void FolderNames::drop_all() {
    // A fresh queue: nothing waiting in the old one can be mistaken for the new watches.
    folders_.clear();
    by_watch_.clear();
    events_.close();
}

}  // namespace gtd::dos
