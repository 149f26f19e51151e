// Advisory locks as open-file-description byte locks in each folder's lock file: they
// belong to the descriptor, not the process, work on network shares that pass locks on,
// and end with the process that holds them.
#include "platform/dos/file_lock.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/dos/dos_path.hpp"
#include "platform/dos/files.hpp"
#include "platform/dos/host_path.hpp"

namespace gtd::dos {

namespace {

constexpr auto kLockRetry = std::chrono::milliseconds(10);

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
    const int fd =
        ::open((folder / kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return R::failure(errno == ENOENT ? error::path_not_found : error::access_denied);
    struct flock byte {};
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = lock_byte(name);
    byte.l_len = 1;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(wait == LockWait::yes ? kLockPatienceMs : 0);
    while (::fcntl(fd, F_OFD_SETLK, &byte) != 0) {
        const bool busy = errno == EAGAIN || errno == EACCES || errno == EINTR;
        if (!busy || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return R::failure(busy ? error::lock_violation : error::access_denied);
        }
        std::this_thread::sleep_for(kLockRetry);
    }
    locks_->emplace(key, FileLock::Held{fd, 1});
    return R{FileLock(locks_, std::move(key))};
}

}  // namespace gtd::dos
