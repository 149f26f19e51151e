/*
 * Holds one non-blocking inotify descriptor, opened on demand, to which folders are added through
 * descriptors the caller already has open.
 */
#include "platform/dos/change_queue.hpp"

#include <fcntl.h>

#include <string>

#include "platform/dos/folder_names.hpp"

namespace gtd::dos {

bool ChangeQueue::open() {
    if (events_ < 0) events_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return events_ >= 0;
}

int ChangeQueue::watch(int folder, std::uint32_t mask) {
    if (events_ < 0 || !local_file_system(folder)) return -1;
    // inotify_add_watch takes a path, so the open folder is named through its /proc link.
    const std::string self = "/proc/self/fd/" + std::to_string(folder);
    return ::inotify_add_watch(events_, self.c_str(), mask);
}

void ChangeQueue::unwatch(int watch) {
    if (events_ >= 0) ::inotify_rm_watch(events_, watch);
}

void ChangeQueue::close() {
    if (events_ >= 0) ::close(events_);
    events_ = -1;
}

}  // namespace gtd::dos
