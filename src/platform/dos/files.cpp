// The handle half of the DOS file services: open, create, read, write, seek, close and the
// date and time of an open file, over host file descriptors.
#include "platform/dos/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/dos/file.hpp"
#include "platform/dos/file_stamp.hpp"
#include "platform/dos/host_path.hpp"
#include "platform/dos/open_file.hpp"

namespace gtd::dos {

namespace {

// 0-4 are the standard devices; DOS hands out at most 255 entries of a handle table.
constexpr std::uint16_t kFirstHandle = 5;
// Exclusive, so the handles given out are 5 to 254, at most 250 open at once.
constexpr std::uint16_t kHandleLimit = 255;
// CX of 3Fh / 40h: one call moves at most this many bytes.
constexpr std::size_t kMaxTransfer = 0xFFFF;

constexpr int kHostFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};  // by OpenMode

bool may_write(OpenMode mode) {
    return mode != OpenMode::read;
}
bool may_read(OpenMode mode) {
    return mode != OpenMode::write;
}

}  // namespace

// root_folder_ is built from the member drives_, because the parameter has been moved from by
// then. Members are initialised in declaration order, so drives_ must stay declared before
// root_folder_.
Files::Files(DriveMap drives) : drives_(std::move(drives)), root_folder_(drives_.root) {}

// For C the copy shares its state with root_folder_, so the root's descriptor is reused. A and B
// get a new Beneath on each call, built from the directory the drive map gives at that moment.
Beneath Files::folder_of(Drive drive) const {
    if (drive == Drive::c) return root_folder_;
    return Beneath(drive_directory(drives_, drive).value_or(std::filesystem::path()));
}

// Only a failure is recorded, with the path as the caller wrote it; a success leaves the earlier
// failure in place. The public calls wrap their _unnoted halves in this, so the checks inside can
// return from anywhere and still be noted.
Result<std::uint16_t> Files::noted(std::string_view dos_path, Result<std::uint16_t> result) {
    if (!result.ok()) last_failure_ = Failure{std::string(dos_path), result.error};
    return result;
}

Result<std::uint16_t> Files::open(std::string_view dos_path, OpenMode mode) {
    return noted(dos_path, open_unnoted(dos_path, mode));
}

Result<std::uint16_t> Files::create(std::string_view dos_path, std::uint8_t attributes) {
    return noted(dos_path, create_unnoted(dos_path, attributes));
}

// An existing file goes through open(), which makes its own checks and notes its own failure. Only
// the branches that handle a missing file call noted() here.
Result<std::uint16_t> Files::open_or_create(std::string_view dos_path) {
    using R = Result<std::uint16_t>;
    const auto at = locate(drives_, dos_path);
    if (!at.ok()) return noted(dos_path, R::failure(at.error));
    if (at.value.exists()) return open(dos_path, OpenMode::read_write);
    if (const auto refused = write_refusal(drives_, at.value); refused != error::none)
        return noted(dos_path, R::failure(refused));
    save_stop_.step();
    // No O_TRUNC: a file another workstation made meanwhile is opened as it is.
    return noted(dos_path,
                 adopt(folder_of(at.value.drive).open(at.value.relative, O_RDWR | O_CREAT, 0666),
                       OpenMode::read_write));
}

Result<std::uint16_t> Files::open_unnoted(std::string_view dos_path, OpenMode mode) {
    using R = Result<std::uint16_t>;
    // The mode indexes kHostFlags below, so a value beyond its three entries has to be refused
    // before anything else.
    if (static_cast<std::size_t>(mode) >= std::size(kHostFlags))
        return R::failure(error::invalid_access);
    const auto at = locate(drives_, dos_path);
    if (!at.ok()) return R::failure(at.error);
    if (!at.value.exists()) return R::failure(error::file_not_found);
    if (open_fault_.hits(at.value.relative)) return R::failure(error::access_denied);
    // Directories, devices and pipes are no files to a program.
    if (!at.value.regular()) return R::failure(error::access_denied);
    // Write refusal matters only to modes that write, so a file that may not be written can still
    // be opened for reading.
    if (const auto refused = may_write(mode) ? write_refusal(drives_, at.value) : error::none;
        refused != error::none)
        return R::failure(refused);
    if (may_write(mode)) save_stop_.step();
    return adopt(
        folder_of(at.value.drive).open(at.value.relative, kHostFlags[static_cast<int>(mode)]),
        mode);
}

Result<std::uint16_t> Files::create_unnoted(std::string_view dos_path, std::uint8_t attributes) {
    using R = Result<std::uint16_t>;
    const auto at = locate(drives_, dos_path);
    if (!at.ok()) return R::failure(at.error);
    if (at.value.exists() && !at.value.regular()) return R::failure(error::access_denied);
    // Must come before the open below: O_TRUNC empties an existing file at once, so a refusal
    // after it would be too late to keep the content.
    if (const auto refused = write_refusal(drives_, at.value); refused != error::none)
        return R::failure(refused);
    save_stop_.step();
    const int fd =
        folder_of(at.value.drive).open(at.value.relative, O_RDWR | O_CREAT | O_TRUNC, 0666);
    // The read-only attribute applies to later opens; this handle still writes, as in DOS.
    if (fd >= 0 && (attributes & attribute::read_only) != 0) {
        struct stat entry {};
        // Takes away just the write bits and keeps the rest, so 0644 becomes 0444. The host checks
        // permission when a file is opened, which is why this descriptor goes on writing.
        if (::fstat(fd, &entry) == 0) ::fchmod(fd, entry.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
    }
    return adopt(fd, OpenMode::read_write);
}

// Turns a host descriptor into a DOS handle, or a failed open (negative fd) into the DOS error for
// errno. The caller must therefore pass the result on before another system call can change errno.
Result<std::uint16_t> Files::adopt(int fd, OpenMode mode) {
    using R = Result<std::uint16_t>;
    if (fd < 0) return R::failure(dos_error_of(errno));
    auto file = std::make_shared<OpenFile>(fd, mode);
    std::uint16_t handle = kFirstHandle;
    // Finds the lowest free handle, as DOS does, by walking the used ones in ascending order until
    // a gap shows. With 5, 6 and 8 in use the walk stops at 8 and gives 7; with none in use it
    // gives 5.
    for (const auto& [used, open_file] : handles_) {
        if (used != handle) break;
        ++handle;
    }
    if (handle >= kHandleLimit) return R::failure(error::too_many_open_files);
    handles_.emplace(handle, std::move(file));
    return R{handle};
}

// The pointer is borrowed from the handle table and must not be used after the handle is closed.
Files::OpenFile* Files::find_handle(std::uint16_t handle) {
    const auto it = handles_.find(handle);
    return it == handles_.end() ? nullptr : it->second.get();
}

Result<std::uint16_t> Files::read(std::uint16_t handle, std::span<std::uint8_t> buffer) {
    using R = Result<std::uint16_t>;
    // The cap at 65535 bytes keeps the count within the 16-bit result, so the cast below loses
    // nothing.
    auto got = read_large(handle, buffer.first(std::min(buffer.size(), kMaxTransfer)));
    if (!got.ok()) return R::failure(got.error);
    return R{static_cast<std::uint16_t>(got.value)};
}

// Reads at the position kept in the OpenFile, not at the descriptor's own offset, and repeats
// until the buffer is full or the file ends. At the end of the file it succeeds with a count of 0.
Result<std::size_t> Files::read_large(std::uint16_t handle, std::span<std::uint8_t> buffer) {
    using R = Result<std::size_t>;
    OpenFile* file = find_handle(handle);
    if (file == nullptr) return R::failure(error::invalid_handle);
    if (!may_read(file->mode)) return R::failure(error::access_denied);
    const std::size_t wanted = buffer.size();
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::pread(file->fd, buffer.data() + got, wanted - got,
                                  static_cast<off_t>(file->position + got));
        if (n < 0 && errno == EINTR) continue;
        // A fault after some bytes returns those bytes as a short read. The position then stands
        // at the failing place, so a fault that persists is reported by the next call.
        if (n < 0 && got == 0) return R::failure(error::read_fault);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    file->position += got;
    return R{got};
}

Result<std::uint16_t> Files::write(std::uint16_t handle, std::span<const std::uint8_t> bytes) {
    using R = Result<std::uint16_t>;
    OpenFile* file = find_handle(handle);
    if (file == nullptr) return R::failure(error::invalid_handle);
    if (!may_write(file->mode)) return R::failure(error::access_denied);
    save_stop_.step();
    std::size_t wanted = std::min(bytes.size(), kMaxTransfer);
    // The budget, when set, is shared by all handles and counts down by the bytes really written.
    // Once it reaches 0, writes succeed with a count of 0, just as on a full disk.
    if (write_budget_)
        wanted = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, *write_budget_));
    std::size_t put = 0;
    while (put < wanted) {
        const ssize_t n = ::pwrite(file->fd, bytes.data() + put, wanted - put,
                                   static_cast<off_t>(file->position + put));
        if (n < 0 && errno == EINTR) continue;
        // A full disk is a short count, not an error; so is a fault after some bytes went.
        if (n < 0 && errno != ENOSPC && errno != EDQUOT && put == 0)
            return R::failure(error::write_fault);
        if (n <= 0) break;
        put += static_cast<std::size_t>(n);
    }
    if (write_budget_) *write_budget_ -= put;
    file->position += put;
    return R{static_cast<std::uint16_t>(put)};
}

// Sets the file's length to the current position. At position 100 a file of 250 bytes is cut to
// 100, and one of 40 bytes grows to 100 with zeros.
Error Files::truncate(std::uint16_t handle) {
    OpenFile* file = find_handle(handle);
    if (file == nullptr) return error::invalid_handle;
    if (!may_write(file->mode)) return error::access_denied;
    save_stop_.step();
    if (::ftruncate(file->fd, static_cast<off_t>(file->position)) != 0) return dos_error_of(errno);
    return error::none;
}

Result<std::uint32_t> Files::seek(std::uint16_t handle, std::int32_t offset, SeekFrom from) {
    using R = Result<std::uint32_t>;
    OpenFile* file = find_handle(handle);
    if (file == nullptr) return R::failure(error::invalid_handle);
    std::int64_t base = 0;
    switch (from) {
        case SeekFrom::start:
            break;
        case SeekFrom::current:
            base = static_cast<std::int64_t>(file->position);
            break;
        case SeekFrom::end: {
            struct stat entry {};
            // The -1 marks a failed fstat, whose errno is turned into the DOS error after the
            // switch.
            base = ::fstat(file->fd, &entry) == 0 ? entry.st_size : -1;
            break;
        }
        default:
            return R::failure(error::invalid_function);
    }
    if (base < 0) return R::failure(dos_error_of(errno));
    // The sum is made in 64 bits, so it can't wrap before the range check. From the end of a
    // 100-byte file, an offset of -10 gives 90, and -101 gives -1, which is refused with the
    // position unchanged.
    const std::int64_t position = base + offset;
    // A position before the start, or past what 32 bits hold, is refused.
    if (position < 0 || position > std::int64_t{UINT32_MAX})
        return R::failure(error::invalid_function);
    file->position = static_cast<std::uint64_t>(position);
    return R{static_cast<std::uint32_t>(position)};
}

Error Files::close(std::uint16_t handle) {
    const auto it = handles_.find(handle);
    if (it == handles_.end()) return error::invalid_handle;
    // The descriptor is taken out of the OpenFile before the table entry goes, so that it is
    // closed here and the result can be returned. The handle is free again even when that close
    // fails.
    const int fd = std::exchange(it->second->fd, -1);
    handles_.erase(it);
    return ::close(fd) == 0 ? error::none : error::write_fault;
}

Result<FileStamp> Files::get_stamp(std::uint16_t handle) {
    using R = Result<FileStamp>;
    OpenFile* file = find_handle(handle);
    if (file == nullptr) return R::failure(error::invalid_handle);
    struct stat entry {};
    if (::fstat(file->fd, &entry) != 0) return R::failure(dos_error_of(errno));
    return R{stamp_of(entry.st_mtime)};
}

Error Files::set_stamp(std::uint16_t handle, FileStamp stamp) {
    OpenFile* file = find_handle(handle);
    if (file == nullptr) return error::invalid_handle;
    // The first entry is the access time, which is left as it is; the second is the modification
    // time. The handle's mode is not checked, so the host decides whether the change is allowed.
    const timespec times[2] = {{0, UTIME_OMIT}, {host_time_of(stamp), 0}};
    return ::futimens(file->fd, times) == 0 ? error::none : dos_error_of(errno);
}

Result<std::vector<std::uint8_t>> Files::read_file(std::string_view dos_path) {
    using Bytes = Result<std::vector<std::uint8_t>>;
    auto opened = File::open(*this, dos_path, OpenMode::read);
    if (!opened.ok()) return Bytes::failure(opened.error);
    Bytes whole;
    std::vector<std::uint8_t> chunk(kMaxTransfer);
    // Only a count of 0 ends the loop, as a short read need not be the end. A file of 150,000
    // bytes arrives as 65535, 65535 and 18930, then 0. The File closes its handle on each return.
    for (;;) {
        const auto got = opened.value.read(chunk);
        if (!got.ok()) return Bytes::failure(got.error);
        if (got.value == 0) break;
        whole.value.insert(whole.value.end(), chunk.begin(), chunk.begin() + got.value);
    }
    return whole;
}

Error Files::write_all(std::uint16_t handle, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const auto wrote = write(handle, bytes.first(std::min(bytes.size(), kMaxTransfer)));
        if (!wrote.ok()) return wrote.error;
        // write() reports a full disk as a short count, so no progress at all is what becomes
        // disk_full. With a budget of 100,000 and 150,000 bytes to write, the calls put 65535,
        // 34465 and then 0.
        if (wrote.value == 0) return error::disk_full;
        bytes = bytes.subspan(wrote.value);
    }
    return error::none;
}

Error Files::write_file(std::string_view dos_path, std::span<const std::uint8_t> bytes) {
    const auto created = create(dos_path);
    if (!created.ok()) return created.error;
    const Error result = write_all(created.value, bytes);
    // Closes even after a failed write so that the handle is not left open. The write's error
    // comes first; the close's error is returned only when all bytes went out.
    const Error closed = close(created.value);
    return result != error::none ? result : closed;
}

}  // namespace gtd::dos
