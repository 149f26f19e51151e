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
constexpr std::size_t kBlock = 16 * 1024;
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

RootFolders::~RootFolders() {
    if (events_ >= 0) ::close(events_);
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
    if (events_ < 0) events_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (events_ < 0) return;
    apply_events();
    auto folder = folders_.find(drive_dir);
    if (folder == folders_.end()) {
        if (folders_.size() >= kKeptDirectories) return;
        const int fd = ::open(drive_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        int watch = -1;
        if (local_file_system(fd)) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            watch = ::inotify_add_watch(events_, self.c_str(), kWatched);
        }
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
    alignas(inotify_event) std::array<char, kBlock> block;
    for (;;) {
        const ssize_t got = ::read(events_, block.data(), block.size());
        if (got <= 0) return;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(block.data() + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if ((event->mask & IN_Q_OVERFLOW) != 0) return drop_all();
            const auto watched = by_watch_.find(event->wd);
            if (watched == by_watch_.end()) continue;
            if ((event->mask & IN_IGNORED) != 0) {
                // The directory is gone: its watch with it.
                folders_.erase(watched->second);
                by_watch_.erase(watched);
                continue;
            }
            if (const auto folder = folders_.find(watched->second); folder != folders_.end())
                folder->second.entries.clear();
        }
    }
}

void RootFolders::drop_all() {
    folders_.clear();
    by_watch_.clear();
    if (events_ >= 0) ::close(events_);
    events_ = -1;
}

}  // namespace gtd::dos
