// The one safe file replace: a unique temporary beside the file, flushed, renamed over it,
// the folder flushed. Temporaries carry a lock of their own while their writer lives, so a
// later writer can tell a leftover of a killed process from another workstation's save in
// progress.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "platform/dos/files.hpp"
#include "platform/dos/host_path.hpp"
#include "platform/dos/open_file.hpp"

namespace gtd::dos {

namespace fs = std::filesystem;

namespace {

// Hidden from DOS listings by the leading dot; the tail makes the name unique.
constexpr std::string_view kTemporaryPrefix = ".gtd-new-";
constexpr int kNameAttempts = 64;

bool lock_whole(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

// A temporary is locked a moment after it is created. So that no sweep takes it for a
// leftover in that moment, writers create temporaries holding this byte of the folder's lock
// file shared, and a sweep holds it exclusive. The byte lies beyond those of the files.
constexpr off_t kCreationByte = off_t{1} << 32;

class CreationGuard {
  public:
    CreationGuard(int folder, short type) {
        fd_ = ::openat(folder, kLockFileName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd_ < 0) return;
        struct flock byte {};
        byte.l_type = type;
        byte.l_whence = SEEK_SET;
        byte.l_start = kCreationByte;
        byte.l_len = 1;
        while (::fcntl(fd_, F_OFD_SETLKW, &byte) != 0 && errno == EINTR) {
        }
    }
    ~CreationGuard() {
        if (fd_ >= 0) ::close(fd_);
    }
    CreationGuard(const CreationGuard&) = delete;
    CreationGuard& operator=(const CreationGuard&) = delete;

  private:
    int fd_ = -1;
};

std::string unique_tail() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

}  // namespace

void Files::sweep_leftovers(int folder, const fs::path& key) {
    if (std::find(swept_folders_.begin(), swept_folders_.end(), key) != swept_folders_.end())
        return;
    swept_folders_.push_back(key);
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return;
    }
    const CreationGuard no_creation(folder, F_WRLCK);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (!std::string_view(name).starts_with(kTemporaryPrefix)) continue;
        const int fd = ::openat(folder, name, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {
        }, named{};
        // Its lock free means its writer is gone; the same inode still under the name means
        // it was never renamed into place.
        if (lock_whole(fd) && ::fstat(fd, &held) == 0 &&
            ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev)
            ::unlinkat(folder, name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

Result<std::uint16_t> Files::begin_host_replace(const Beneath& drive_folder, const fs::path& target,
                                                const fs::path& key, Replace replace) {
    using R = Result<std::uint16_t>;
    fs::path name;
    const int folder = drive_folder.open_parent(target, &name);
    if (folder < 0)
        return R::failure(errno == ENOENT || errno == ENOTDIR ? error::path_not_found
                                                              : dos_error_of(errno));
    sweep_leftovers(folder, key.parent_path());
    save_stop_.step();
    const CreationGuard creating(folder, F_RDLCK);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temporary = std::string(kTemporaryPrefix) + name.string() + "-" + unique_tail();
        const int fd = ::openat(folder, temporary.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0) lock_whole(fd);
        auto handle = adopt(fd, OpenMode::read_write);
        if (!handle.ok()) {
            if (fd >= 0) ::unlinkat(folder, temporary.c_str(), 0);
            ::close(folder);
            return handle;
        }
        OpenFile* file = find_handle(handle.value);
        file->folder = folder;
        file->temporary = std::move(temporary);
        file->target = name.string();
        file->replace = replace;
        return handle;
    }
    ::close(folder);
    return R::failure(error::access_denied);
}

Result<std::uint16_t> Files::begin_replace(std::string_view dos_path, Replace replace) {
    return noted(dos_path, begin_replace_unnoted(dos_path, replace));
}

Result<std::uint16_t> Files::begin_replace_unnoted(std::string_view dos_path, Replace replace) {
    using R = Result<std::uint16_t>;
    const auto at = locate(drives_, dos_path);
    if (!at.ok()) return R::failure(at.error);
    if (at.value.exists() && !at.value.regular()) return R::failure(error::access_denied);
    if (at.value.exists() && replace == Replace::only_new) return R::failure(error::access_denied);
    if (const auto refused = write_refusal(drives_, at.value); refused != error::none)
        return R::failure(refused);
    return begin_host_replace(folder_of(at.value.drive), at.value.relative, at.value.path, replace);
}

Error Files::commit_replace(std::uint16_t handle) {
    return commit_replaces(std::span(&handle, 1)).front();
}

Error Files::replace_file(std::string_view dos_path, std::span<const std::uint8_t> bytes,
                          Replace replace) {
    const auto begun = begin_replace(dos_path, replace);
    if (!begun.ok()) return begun.error;
    if (const auto failed = write_all(begun.value, bytes); failed != error::none) {
        (void)close(begun.value);  // drops the temporary; the write's error is the one to tell
        return failed;
    }
    return commit_replace(begun.value);
}

Error Files::replace_host_file(const fs::path& relative, std::span<const std::uint8_t> bytes) {
    const auto begun =
        begin_host_replace(root_folder_, relative, drives_.root / relative, Replace::existing);
    if (!begun.ok()) return begun.error;
    if (const auto failed = write_all(begun.value, bytes); failed != error::none) {
        (void)close(begun.value);  // drops the temporary; the write's error is the one to tell
        return failed;
    }
    return commit_replace(begun.value);
}

Result<std::uint16_t> Files::begin_replace_host_file(const fs::path& relative) {
    return begin_host_replace(root_folder_, relative, drives_.root / relative, Replace::existing);
}

Error Files::update_file(std::string_view dos_path,
                         const std::function<bool(std::vector<std::uint8_t>&)>& change) {
    auto held = lock(dos_path, LockWait::yes);
    if (!held.ok()) return held.error;
    auto bytes = read_file(dos_path);
    if (!bytes.ok() && bytes.error != error::file_not_found) return bytes.error;
    if (!change(bytes.value)) return error::none;
    return replace_file(dos_path, bytes.value);
}

}  // namespace gtd::dos
