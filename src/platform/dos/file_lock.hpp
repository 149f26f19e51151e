#pragma once
// Advisory locks for several workstations on one root. A lock names one file of the root
// (which need not exist) and is a byte of the folder's hidden lock file, so it survives the
// file's replacement by rename. The system releases it when the holding process ends, however
// it ends. Within one process a lock is re-entrant: a save inside a job that already holds
// the declaration's lock takes it again at no cost.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace gtd::dos {

enum class LockWait : std::uint8_t {
    no,   // lock_violation at once when another process holds it
    yes,  // wait for it, up to kLockPatience, then lock_violation
};

inline constexpr int kLockPatienceMs = 10000;
// The folder's lock file; the leading dot keeps it out of every DOS listing.
inline constexpr const char* kLockFileName = ".gtd-locks";

class FileLock {
  public:
    FileLock() = default;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { release(); }

    bool held() const { return registry_ != nullptr; }
    void release();

    // The locks one process holds, by file: the lock file's descriptor and how many
    // FileLocks share it.
    struct Held {
        int fd = -1;
        int count = 0;
    };
    using Registry = std::map<std::string, Held>;

  private:
    friend class Files;
    FileLock(std::shared_ptr<Registry> registry, std::string key)
        : registry_(std::move(registry)), key_(std::move(key)) {}
    std::shared_ptr<Registry> registry_;
    std::string key_;
};

}  // namespace gtd::dos
