// Advisory locks as open-file-description byte locks in each folder's lock file: they
// belong to the descriptor, not the process, work on network shares that pass locks on,
// and end with the process that holds them.
#include "platform/dos/file_lock.hpp"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_path.hpp"
#include "platform/dos/files.hpp"
#include "platform/dos/host_path.hpp"

namespace gtd::dos {

namespace {

// Ends a wait in the kernel when the patience runs out: the handler does nothing, the wait
// returns EINTR.
void on_lock_timer(int) {}

// Waits for the byte in the kernel, so it goes to a waiting workstation as soon as it is free
// instead of to whichever process polls first; gives up after patience_ms.
bool wait_for_byte(int fd, struct flock& byte, long patience_ms) {
    struct sigaction quiet {};
    quiet.sa_handler = on_lock_timer;
    sigemptyset(&quiet.sa_mask);
    quiet.sa_flags = 0;  // no SA_RESTART: the timer must end the wait
    struct sigaction previous {};
    const int signal_number = SIGRTMIN;
    ::sigaction(signal_number, &quiet, &previous);
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal_number;
    event._sigev_un._tid = ::gettid();  // glibc 2.36 names no accessor for it
    timer_t timer{};
    bool locked = false;
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) == 0) {
        itimerspec patience{};
        patience.it_value.tv_sec = patience_ms / 1000;
        patience.it_value.tv_nsec = (patience_ms % 1000) * 1000000;
        ::timer_settime(timer, 0, &patience, nullptr);
        // Another signal (a resize, say) also ends the wait: go on until the timer has run out.
        itimerspec left{};
        do {
            locked = ::fcntl(fd, F_OFD_SETLKW, &byte) == 0;
        } while (!locked && errno == EINTR && ::timer_gettime(timer, &left) == 0 &&
                 (left.it_value.tv_sec > 0 || left.it_value.tv_nsec > 0));
        ::timer_delete(timer);
    }
    ::sigaction(signal_number, &previous, nullptr);
    return locked;
}

// Each file owns one byte of the lock file, found by the hash of its lower-case name.
off_t lock_byte(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
    for (char c : name) {
        hash ^= static_cast<unsigned char>(ascii_lower(c));
        hash *= 1099511628211ull;
    }
    return static_cast<off_t>(hash & 0x7FFFFFFF);
}

}  // namespace

FileLock::FileLock(FileLock&& other) noexcept
    : registry_(std::move(other.registry_)), key_(std::move(other.key_)) {
    other.registry_.reset();
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        registry_ = std::move(other.registry_);
        key_ = std::move(other.key_);
        other.registry_.reset();
    }
    return *this;
}

void FileLock::release() {
    if (!registry_) return;
    const auto it = registry_->find(key_);
    if (it != registry_->end() && --it->second.count == 0) {
        ::close(it->second.fd);
        registry_->erase(it);
    }
    registry_.reset();
}

Result<FileLock> Files::lock(std::string_view dos_path, LockWait wait) {
    using R = Result<FileLock>;
    const auto at = locate(drives_, dos_path);
    if (!at.ok()) return R::failure(at.error);
    if (at.value.directory()) return R::failure(error::access_denied);
    const std::string name = at.value.path.filename().string();
    const std::filesystem::path folder = at.value.path.parent_path();
    std::string key = (folder / name).string();
    for (char& c : key) c = ascii_lower(c);

    if (const auto held = locks_->find(key); held != locks_->end()) {
        ++held->second.count;
        return R{FileLock(locks_, std::move(key))};
    }
    const int fd = folder_of(at.value.drive)
                       .open(at.value.relative.parent_path() / kLockFileName,
                             O_RDWR | O_CREAT | O_NOFOLLOW, 0666);
    if (fd < 0) return R::failure(errno == ENOENT ? error::path_not_found : error::access_denied);
    struct flock byte {};
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = lock_byte(name);
    byte.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &byte) != 0) {
        const bool busy = errno == EAGAIN || errno == EACCES || errno == EINTR;
        if (!busy || wait == LockWait::no || !wait_for_byte(fd, byte, kLockPatienceMs)) {
            ::close(fd);
            return R::failure(busy ? error::lock_violation : error::access_denied);
        }
    }
    locks_->emplace(key, FileLock::Held{fd, 1});
    return R{FileLock(locks_, std::move(key))};
}

}  // namespace gtd::dos
