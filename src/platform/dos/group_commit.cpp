// The commit of replacements, one or many at a time: every temporary made durable in as few
// waits as the system allows, then each renamed over its file, then each folder flushed once;
// and the deletion of many files after such a commit. Many files committed together wait for
// the disk about as long as one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

#include "platform/dos/beneath.hpp"
#include "platform/dos/files.hpp"
#include "platform/dos/host_path.hpp"
#include "platform/dos/open_file.hpp"

namespace gtd::dos {

namespace fs = std::filesystem;

namespace {

// Deletions run side by side on at most this many threads: a file system that discards the
// blocks of each deleted file on the spot (ext4 mounted with discard) makes each wait for the
// disk, and sixteen such deletions at once took less than half the time of eight.
constexpr std::size_t kRemovers = 16;

bool one_file_system(const std::vector<int>& fds) {
    struct stat first {};
    if (::fstat(fds.front(), &first) != 0) return false;
    return std::all_of(fds.begin() + 1, fds.end(), [&](int fd) {
        struct stat other {};
        return ::fstat(fd, &other) == 0 && other.st_dev == first.st_dev;
    });
}

// True for each file whose bytes reached the disk. Files of one file system are flushed by
// one flush of that file system: one wait and one commit of its journal for them all. Where
// that flush reports a fault, or the files lie on several file systems, each file is flushed
// on its own, the writing of every one started before the first wait, so the disk takes them
// in one go and the waits that follow find most of the work done.
std::vector<bool> flush_together(const std::vector<int>& fds) {
    std::vector<bool> flushed(fds.size(), true);
    if (fds.size() == 1) {
        flushed[0] = ::fsync(fds[0]) == 0;
        return flushed;
    }
    if (one_file_system(fds) && ::syncfs(fds.front()) == 0) return flushed;
    for (int fd : fds)
        // Only a hint: where the call is refused the wait below does the whole flush.
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    for (std::size_t k = 0; k < fds.size(); ++k) flushed[k] = ::fdatasync(fds[k]) == 0;
    return flushed;
}

// Puts the temporary at a name of its folder that must still be free; false with errno set.
bool move_to_free_name(int folder, const char* temporary, const char* target) {
    if (::renameat2(folder, temporary, folder, target, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the flag: a hard link fails just as atomically on a taken name.
    if (::linkat(folder, temporary, folder, target, 0) != 0) return false;
    ::unlinkat(folder, temporary, 0);
    return true;
}

// One folder, however many descriptors name it.
struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

}  // namespace

std::vector<Error> Files::commit_replaces(std::span<const std::uint16_t> handles) {
    std::vector<Error> results(handles.size(), error::invalid_handle);
    // Whatever happens, each handle ends here; an entry's end removes a temporary left over.
    std::vector<std::shared_ptr<OpenFile>> taken(handles.size());
    std::vector<int> fds;
    std::vector<std::size_t> flushing;
    for (std::size_t k = 0; k < handles.size(); ++k) {
        const auto it = handles_.find(handles[k]);
        if (it == handles_.end() || it->second->temporary.empty()) continue;
        taken[k] = std::move(it->second);
        handles_.erase(it);
        fds.push_back(taken[k]->fd);
        flushing.push_back(k);
    }
    if (flushing.empty()) return results;

    save_stop_.step();
    const auto flushed = flush_together(fds);
    std::vector<int> folders;  // the descriptors stay open while `taken` holds them
    std::vector<FolderIdentity> seen;
    for (std::size_t at = 0; at < flushing.size(); ++at) {
        const std::size_t k = flushing[at];
        OpenFile& file = *taken[k];
        if (!flushed[at]) {
            results[k] = error::write_fault;
            continue;
        }
        save_stop_.step();
        const char* temporary = file.temporary.c_str();
        const char* target = file.target.c_str();
        const bool moved = file.replace == Replace::only_new
                               ? move_to_free_name(file.folder, temporary, target)
                               : ::renameat(file.folder, temporary, file.folder, target) == 0;
        if (!moved) {
            results[k] = errno == EEXIST ? error::access_denied : dos_error_of(errno);
            continue;
        }
        file.temporary.clear();
        results[k] = error::none;
        struct stat folder {};
        if (::fstat(file.folder, &folder) != 0) continue;
        const FolderIdentity identity{folder.st_dev, folder.st_ino};
        if (std::find(seen.begin(), seen.end(), identity) != seen.end()) continue;
        seen.push_back(identity);
        folders.push_back(file.folder);
    }
    if (folders.empty()) return results;
    save_stop_.step();
    // Best effort: the files are already in place, and some file systems refuse to flush a
    // folder.
    for (int folder : folders) [[maybe_unused]] const int flushed = ::fsync(folder);
    return results;
}

std::vector<Error> Files::remove_files(std::span<const std::string> dos_paths) {
    std::vector<Error> results(dos_paths.size(), error::none);
    // Each file's folder is opened here, inside its drive; the threads only remove the names.
    struct Removal {
        std::size_t index;
        int folder;
        fs::path name;
    };
    std::vector<Removal> removing;
    for (std::size_t k = 0; k < dos_paths.size(); ++k) {
        const auto at = removable(dos_paths[k]);
        if (!at.ok()) {
            results[k] = at.error;
            continue;
        }
        fs::path name;
        const int folder = folder_of(at.value.drive).open_parent(at.value.relative, &name);
        if (folder < 0)
            results[k] = dos_error_of(errno);
        else
            removing.push_back({k, folder, std::move(name)});
    }
    std::atomic<std::size_t> next = 0;
    const auto remove_next = [&] {
        for (std::size_t at; (at = next++) < removing.size();) {
            save_stop_.step();
            const auto& removal = removing[at];
            if (::unlinkat(removal.folder, removal.name.c_str(), 0) != 0)
                results[removal.index] = dos_error_of(errno);
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t k = 1; k < std::min(kRemovers, removing.size()); ++k)
            helpers.emplace_back(remove_next);
        remove_next();
    }
    for (const auto& removal : removing) ::close(removal.folder);
    return results;
}

}  // namespace gtd::dos
