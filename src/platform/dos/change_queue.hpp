#pragma once
// One queue of folder watches (inotify) for the caches of folder listings: opened on first use,
// read without waiting, each event handed to the cache that owns the watch.
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstdint>

namespace gtd::dos {

class ChangeQueue {
  public:
    ChangeQueue() = default;
    ~ChangeQueue() { close(); }
    ChangeQueue(const ChangeQueue&) = delete;
    ChangeQueue& operator=(const ChangeQueue&) = delete;

    // Opens the queue unless it is; false when the system gives none.
    bool open();
    bool is_open() const { return events_ >= 0; }
    // Watches the folder the descriptor holds, when only this machine changes its file system
    // (so that every change is seen); -1 otherwise.
    int watch(int folder, std::uint32_t mask);
    void unwatch(int watch);
    // Lets go of the queue without removing a watch: after an overflow, and in a child made by
    // fork, whose parent's watches are the same.
    void close();

    // Hands every waiting event to `apply`; false when the kernel's queue overflowed, so that
    // events were lost.
    template <typename Apply>
    bool drain(Apply&& apply) {
        if (events_ < 0) return true;
        alignas(inotify_event) std::array<char, kBlock> block;
        for (;;) {
            const ssize_t got = ::read(events_, block.data(), block.size());
            if (got <= 0) return true;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(block.data() + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if ((event->mask & IN_Q_OVERFLOW) != 0) return false;
                apply(*event);
            }
        }
    }

  private:
    static constexpr std::size_t kBlock = 64 * 1024;
    int events_ = -1;
};

}  // namespace gtd::dos
