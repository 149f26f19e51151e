#include "platform/dos/root_folders.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>

#include "platform/dos/folder_names.hpp"

namespace gtd::dos {

namespace {

constexpr std::uint32_t kWatched = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                   IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// Drive directories kept at once (a process has a root and its diskettes).
constexpr std::size_t kKeptDirectories = 8;

bool same_entry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mode == b.st_mode;
}

}  // namespace

RootFolders::RootFolders() {
    // A child made by fork shares the event queue with its parent: it lets go of its copy.
    ::pthread_atfork(nullptr, nullptr, [] { shared().drop_all(); });
}

RootFolders& RootFolders::shared() {
    static RootFolders folders;
    return folders;
}

std::optional<RootFolders::Entry> RootFolders::find(const std::string& drive_dir,
                                                    std::string_view name) {
    if (folders_.empty()) return std::nullopt;
    apply_events();
    const auto folder = folders_.find(drive_dir);
    if (folder == folders_.end()) return std::nullopt;
    const auto entry = folder->second.entries.find(name);
    if (entry == folder->second.entries.end()) return std::nullopt;
    return entry->second;
}

void RootFolders::keep(const std::string& drive_dir, std::string_view name, const Entry& entry) {
    if (lookups_ < kLookupsBeforeKeeping) {
        ++lookups_;
        return;
    }
    if (!events_.open()) return;
    apply_events();
    auto folder = folders_.find(drive_dir);
    if (folder == folders_.end()) {
        if (folders_.size() >= kKeptDirectories) return;
        const int fd = ::open(drive_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        const int watch = events_.watch(fd, kWatched);
        ::close(fd);
        if (watch < 0) return;
        by_watch_[watch] = drive_dir;
        folder = folders_.emplace(drive_dir, Folder{watch, {}}).first;
    }
    // The watch runs from here on: a change after this look is an event; one before it shows.
    struct stat now {};
    if (::lstat(entry.path.c_str(), &now) != 0 || !same_entry(now, entry.about)) return;
    folder->second.entries.insert_or_assign(std::string(name), entry);
}

void RootFolders::apply_events() {
    const bool whole = events_.drain([&](const inotify_event& event) {
        const auto watched = by_watch_.find(event.wd);
        if (watched == by_watch_.end()) return;
        if ((event.mask & IN_IGNORED) != 0) {
            // The directory is gone: its watch with it.
            folders_.erase(watched->second);
            by_watch_.erase(watched);
            return;
        }
        if (const auto folder = folders_.find(watched->second); folder != folders_.end())
            folder->second.entries.clear();
    });
    if (!whole) drop_all();
}

void RootFolders::drop_all() {
    folders_.clear();
    by_watch_.clear();
    events_.close();
}

}  // namespace gtd::dos
