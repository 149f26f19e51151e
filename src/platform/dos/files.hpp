#pragma once
// DOS file services over the installation root: paths like dat\graf.dat or a:\dorva.ccd,
// handles, find first/next, file date and time. Every failure is a DOS error code.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/beneath.hpp"
#include "platform/dos/dos_path.hpp"
#include "platform/dos/file_lock.hpp"
#include "platform/dos/open_fault.hpp"
#include "platform/dos/result.hpp"
#include "platform/dos/save_stop.hpp"

namespace gtd::dos {

enum class OpenMode : std::uint8_t { read = 0, write = 1, read_write = 2 };  // AL of 3Dh
enum class SeekFrom : std::uint8_t { start = 0, current = 1, end = 2 };      // AL of 42h

// What a replacement may find at its target when it commits.
enum class Replace : std::uint8_t {
    existing,  // replace the file if it is there, else create it
    only_new,  // the name must still be free: a file that appeared meanwhile is kept
};

// File attribute bits (find first mask, directory entries).
namespace attribute {
inline constexpr std::uint8_t read_only = 0x01;
inline constexpr std::uint8_t hidden = 0x02;
inline constexpr std::uint8_t system = 0x04;
inline constexpr std::uint8_t volume = 0x08;
inline constexpr std::uint8_t directory = 0x10;
inline constexpr std::uint8_t archive = 0x20;
}  // namespace attribute

// File date and time in the packed DOS form (5700h / 5701h).
struct FileStamp {
    std::uint16_t time = 0;  // hours << 11 | minutes << 5 | seconds / 2
    std::uint16_t date = 0;  // (year - 1980) << 9 | month << 5 | day
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// One match of find first / find next (the DTA fields programs use).
struct FoundFile {
    std::uint8_t attributes = 0;
    FileStamp stamp;
    std::uint32_t size = 0;
    std::string name;  // 8.3 upper case, as DOS reports it
};

// State of a find first / find next search (stands in for the DTA).
struct FindState {
    std::vector<FoundFile> matches;
    std::size_t next = 0;
};

// Where the drive letters point. C is the installation root itself.
struct DriveMap {
    std::filesystem::path root;
    std::filesystem::path drive_a;  // default root/host/a
    std::filesystem::path drive_b;  // default root/host/b
    int diskette_count = 2;
};

class Files {
  public:
    explicit Files(DriveMap drives);

    // 3Dh: open an existing file.
    Result<std::uint16_t> open(std::string_view dos_path, OpenMode mode);
    // 3Ch: create or truncate a file, opened for reading and writing.
    Result<std::uint16_t> create(std::string_view dos_path, std::uint8_t attributes = 0);
    // 6Ch with "open if it exists, create if it does not": an existing file is opened for
    // reading and writing as it is, never truncated; only a missing name is created. Any
    // other failure of the open is the error, the file left alone.
    Result<std::uint16_t> open_or_create(std::string_view dos_path);
    // 3Fh: read up to buffer.size() bytes; the count read (0 at end of file).
    Result<std::uint16_t> read(std::uint16_t handle, std::span<std::uint8_t> buffer);
    // read() without its 64 KiB limit, in as few host reads as the system takes: for a reader
    // that takes a whole file into memory at once and keeps it open (the goods archive).
    Result<std::size_t> read_large(std::uint16_t handle, std::span<std::uint8_t> buffer);
    // 40h: write the bytes; a short count means the disk is full.
    Result<std::uint16_t> write(std::uint16_t handle, std::span<const std::uint8_t> bytes);
    // 40h with CX = 0: truncate or extend the file at the current position.
    Error truncate(std::uint16_t handle);
    // 42h: move the file pointer; the new position.
    Result<std::uint32_t> seek(std::uint16_t handle, std::int32_t offset, SeekFrom from);
    // 3Eh
    Error close(std::uint16_t handle);
    // 41h
    Error remove(std::string_view dos_path);
    // The same for many files at once, after a group commit (the sources of a transfer): the
    // deletions run side by side, so that a file system that makes each wait for its journal
    // makes them wait together. The error of each, in order.
    std::vector<Error> remove_files(std::span<const std::string> dos_paths);
    // 56h: rename or move within one drive.
    Error rename(std::string_view from, std::string_view to);
    // 5700h / 5701h
    Result<FileStamp> get_stamp(std::uint16_t handle);
    Error set_stamp(std::uint16_t handle, FileStamp stamp);
    // 4Eh / 4Fh: pattern with * and ?, attribute mask as DOS applies it.
    Result<FoundFile> find_first(std::string_view dos_pattern, std::uint8_t attributes,
                                 FindState& state);
    Result<FoundFile> find_next(FindState& state);
    // The matches find first / find next would give, in that order, read in large blocks with
    // their names and attributes only (stamp and size left zero): for long directories whose
    // entries' dates are needed only for some of them (stamp_of_file).
    std::vector<FoundFile> list_names(std::string_view dos_pattern, std::uint8_t attributes);
    // The date and time of a file, as find first reports them.
    Result<FileStamp> stamp_of_file(std::string_view dos_path);
    // 36h: free bytes on a drive (0 = current / C, 1 = A, 2 = B, 3 = C).
    Result<std::uint64_t> free_space(int drive);
    // 39h: make a directory (the root builder and archive use it).
    Error make_directory(std::string_view dos_path);

    // Host path of a DOS path, or nullopt when it leaves its drive or the drive is unknown.
    // Each component is matched case-insensitively; a missing last component is lower-cased.
    std::optional<std::filesystem::path> resolve(std::string_view dos_path) const;

    // Convenience over the handle calls: the whole file, or the error of the open or a read.
    Result<std::vector<std::uint8_t>> read_file(std::string_view dos_path);
    // Creates or truncates in place: for the builder of a fresh root only. Saves use
    // replace_file.
    Error write_file(std::string_view dos_path, std::span<const std::uint8_t> bytes);
    bool exists(std::string_view dos_path) const;
    // True while an open handle and a path name one file: false once the file at the path has
    // been replaced or deleted since the handle was opened.
    bool same_file(std::uint16_t handle, std::string_view dos_path);

    // The one safe way to rewrite a file. begin_replace creates a temporary with a unique name
    // in the file's folder (exclusively, hidden from DOS listings) and returns a handle for
    // write(); commit_replace flushes it, renames it over the file and flushes the folder.
    // A kill at any moment leaves the old file or the new one, whole. close() of a handle
    // not committed removes its temporary, and so does every error of commit_replace.
    // Temporaries left by a killed process are removed at the first replacement in their
    // folder. Errors as create() gives them; commit: write_fault (flush), access_denied
    // (Replace::only_new and the name is taken).
    Result<std::uint16_t> begin_replace(std::string_view dos_path,
                                        Replace replace = Replace::existing);
    Error commit_replace(std::uint16_t handle);
    // The group commit of many replacements (archive transfer, export, import, the spool):
    // every temporary is flushed, the writing of all started before the first wait, then each
    // is renamed over its file in the order given, then each folder is flushed once. A kill
    // at any moment leaves each file old or new, whole, so a caller deletes what the new files
    // stand for only after this returns. The error of each handle, in order, as
    // commit_replace gives it; every handle ends here.
    std::vector<Error> commit_replaces(std::span<const std::uint16_t> handles);
    // Whole file in one call; disk_full when the disk takes fewer bytes.
    Error replace_file(std::string_view dos_path, std::span<const std::uint8_t> bytes,
                       Replace replace = Replace::existing);
    // The same for a file the host keeps under the root by a name of its own (host settings,
    // print jobs): relative to the root, inside it.
    Error replace_host_file(const std::filesystem::path& relative,
                            std::span<const std::uint8_t> bytes);
    // begin_replace for such a file: the bytes are written with write(), the replacement
    // committed with commit_replace or, with others, commit_replaces.
    Result<std::uint16_t> begin_replace_host_file(const std::filesystem::path& relative);

    // Takes the advisory lock of a file of the root (see file_lock.hpp). Errors:
    // lock_violation (another process holds it), the path errors of open(), access_denied
    // when the folder's lock file cannot be made (a read-only root).
    Result<FileLock> lock(std::string_view dos_path, LockWait wait = LockWait::yes);

    // Read, change and replace a small file under its lock (waiting for it): a counter that
    // several workstations read and advance. change gets the file's bytes (empty when it is
    // missing) and returns false to leave the file as it is. Errors: those of lock(), the
    // read and the replacement.
    Error update_file(std::string_view dos_path,
                      const std::function<bool(std::vector<std::uint8_t>&)>& change);

    const DriveMap& drives() const { return drives_; }
    // Handles open now: none once every program and reader has closed what it opened.
    std::size_t open_handles() const { return handles_.size(); }
    // The root as a boundary, for the host's own files under it (spool, printer file,
    // settings): nothing reached through it lies outside the root.
    const Beneath& root_folder() const { return root_folder_; }

    // The last open, create or replacement that failed: what the host names when a program
    // ends with a fatal error.
    struct Failure {
        std::string path;
        Error error = error::none;
    };
    const std::optional<Failure>& last_failure() const { return last_failure_; }
    void forget_failure() { last_failure_.reset(); }

    // Test hook: after this many more bytes every write fails short (a full disk or a bad
    // sector); nullopt lifts the limit.
    void limit_writes(std::optional<std::uint64_t> bytes) { write_budget_ = bytes; }
    // Test hook: every open (3Dh) of this file fails with access_denied; creating it does not.
    void fail_opens(std::string_view dos_path) { open_fault_.set(dos_path); }

  private:
    struct OpenFile;
    // Takes a host descriptor (or -1 with errno set) into the lowest free handle.
    Result<std::uint16_t> adopt(int fd, OpenMode mode);
    OpenFile* find_handle(std::uint16_t handle);
    Result<std::uint16_t> open_unnoted(std::string_view dos_path, OpenMode mode);
    Result<std::uint16_t> create_unnoted(std::string_view dos_path, std::uint8_t attributes);
    Result<std::uint16_t> begin_replace_unnoted(std::string_view dos_path, Replace replace);
    Result<std::uint16_t> noted(std::string_view dos_path, Result<std::uint16_t> result);
    // Where remove() would delete the file (its drive and its path there), or why it would not.
    struct Removable {
        Drive drive = Drive::c;
        std::filesystem::path relative;
    };
    Result<Removable> removable(std::string_view dos_path) const;
    // The boundary of a drive directory: the root's is kept, a diskette's opened anew each time
    // (its folder may come and go).
    Beneath folder_of(Drive drive) const;
    Result<std::uint16_t> begin_host_replace(const Beneath& drive_folder,
                                             const std::filesystem::path& target,
                                             const std::filesystem::path& key, Replace replace);
    Error write_all(std::uint16_t handle, std::span<const std::uint8_t> bytes);
    void sweep_leftovers(int folder, const std::filesystem::path& key);
    DriveMap drives_;
    Beneath root_folder_;
    SaveStop save_stop_;
    OpenFault open_fault_;
    std::shared_ptr<FileLock::Registry> locks_ = std::make_shared<FileLock::Registry>();
    std::vector<std::filesystem::path> swept_folders_;
    std::optional<Failure> last_failure_;
    std::map<std::uint16_t, std::shared_ptr<OpenFile>> handles_;
    std::optional<std::uint64_t> write_budget_;
};

}  // namespace gtd::dos
