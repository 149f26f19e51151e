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

#include "platform/dos/files.hpp"
#include "platform/dos/host_path.hpp"
#include "platform/dos/open_file.hpp"

namespace gtd::dos {

namespace fs = std::filesystem;

namespace {

// Deletions run side by side on at most this many threads.
constexpr std::size_t kRemovers = 8;

void flush_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Best effort: the files are already in place, and some file systems refuse to flush a
    // folder.
    [[maybe_unused]] const int flushed = ::fsync(fd);
    ::close(fd);
}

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

// Puts the temporary at a name that must still be free; false with errno set.
bool move_to_free_name(const fs::path& temporary, const fs::path& target) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the flag: a hard link fails just as atomically on a taken name.
    if (::link(temporary.c_str(), target.c_str()) != 0) return false;
    ::unlink(temporary.c_str());
    return true;
}

}  // namespace

std::vector<std::uint16_t> Files::commit_replaces(std::span<const std::uint16_t> handles) {
    std::vector<std::uint16_t> results(handles.size(), error::invalid_handle);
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
    std::vector<fs::path> folders;
    for (std::size_t at = 0; at < flushing.size(); ++at) {
        const std::size_t k = flushing[at];
        OpenFile& file = *taken[k];
        if (!flushed[at]) {
            results[k] = error::write_fault;
            continue;
        }
        save_stop_.step();
        const bool moved = file.replace == Replace::only_new
                               ? move_to_free_name(file.temporary, file.target)
                               : ::rename(file.temporary.c_str(), file.target.c_str()) == 0;
        if (!moved) {
            results[k] = errno == EEXIST ? error::access_denied : dos_error_of(errno);
            continue;
        }
        file.temporary.clear();
        results[k] = error::none;
        const auto folder = file.target.parent_path();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    if (folders.empty()) return results;
    save_stop_.step();
    for (const auto& folder : folders) flush_folder(folder);
    return results;
}

std::vector<std::uint16_t> Files::remove_files(std::span<const std::string> dos_paths) {
    std::vector<std::uint16_t> results(dos_paths.size(), error::none);
    std::vector<std::pair<std::size_t, fs::path>> removing;
    for (std::size_t k = 0; k < dos_paths.size(); ++k) {
        auto path = removable(dos_paths[k]);
        if (path.ok())
            removing.emplace_back(k, std::move(path.value));
        else
            results[k] = path.error;
    }
    std::atomic<std::size_t> next = 0;
    const auto remove_next = [&] {
        for (std::size_t at; (at = next++) < removing.size();) {
            save_stop_.step();
            if (::unlink(removing[at].second.c_str()) != 0)
                results[removing[at].first] = dos_error_of(errno);
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t k = 1; k < std::min(kRemovers, removing.size()); ++k)
            helpers.emplace_back(remove_next);
        remove_next();
    }
    return results;
}

}  // namespace gtd::dos
