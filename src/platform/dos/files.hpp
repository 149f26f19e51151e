#pragma once
// DOS file services over the installation root: paths like dat\graf.dat or a:\dorva.ccd,
// handles, find first/next, file date and time. Every failure is a DOS error code.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/result.hpp"

namespace gtd::dos {

enum class OpenMode : std::uint8_t { read = 0, write = 1, read_write = 2 };  // AL of 3Dh
enum class SeekFrom : std::uint8_t { start = 0, current = 1, end = 2 };      // AL of 42h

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
    // 3Fh: read up to buffer.size() bytes; the count read (0 at end of file).
    Result<std::uint16_t> read(std::uint16_t handle, std::span<std::uint8_t> buffer);
    // 40h: write the bytes; a short count means the disk is full.
    Result<std::uint16_t> write(std::uint16_t handle, std::span<const std::uint8_t> bytes);
    // 40h with CX = 0: truncate or extend the file at the current position.
    std::uint16_t truncate(std::uint16_t handle);
    // 42h: move the file pointer; the new position.
    Result<std::uint32_t> seek(std::uint16_t handle, std::int32_t offset, SeekFrom from);
    // 3Eh
    std::uint16_t close(std::uint16_t handle);
    // 41h
    std::uint16_t remove(std::string_view dos_path);
    // 56h: rename or move within one drive.
    std::uint16_t rename(std::string_view from, std::string_view to);
    // 5700h / 5701h
    Result<FileStamp> get_stamp(std::uint16_t handle);
    std::uint16_t set_stamp(std::uint16_t handle, FileStamp stamp);
    // 4Eh / 4Fh: pattern with * and ?, attribute mask as DOS applies it.
    Result<FoundFile> find_first(std::string_view dos_pattern, std::uint8_t attributes,
                                 FindState& state);
    Result<FoundFile> find_next(FindState& state);
    // 36h: free bytes on a drive (0 = current / C, 1 = A, 2 = B, 3 = C).
    Result<std::uint64_t> free_space(int drive);
    // 39h: make a directory (the root builder and archive use it).
    std::uint16_t make_directory(std::string_view dos_path);

    // Host path of a DOS path, or nullopt when it leaves its drive or the drive is unknown.
    // Each component is matched case-insensitively; a missing last component is lower-cased.
    std::optional<std::filesystem::path> resolve(std::string_view dos_path) const;

    // Convenience over the handle calls: whole file, or nullopt with the error in *error.
    std::optional<std::vector<std::uint8_t>> read_file(std::string_view dos_path,
                                                       std::uint16_t* error = nullptr);
    std::uint16_t write_file(std::string_view dos_path, std::span<const std::uint8_t> bytes);
    bool exists(std::string_view dos_path) const;

    const DriveMap& drives() const { return drives_; }

    // Test hook: after this many more bytes every write fails short (a full disk or a bad
    // sector); nullopt lifts the limit.
    void limit_writes(std::optional<std::uint64_t> bytes) { write_budget_ = bytes; }

  private:
    struct OpenFile;
    // Takes a host descriptor (or -1 with errno set) into the lowest free handle.
    Result<std::uint16_t> adopt(int fd, OpenMode mode);
    OpenFile* find_handle(std::uint16_t handle);
    DriveMap drives_;
    std::map<std::uint16_t, std::shared_ptr<OpenFile>> handles_;
    std::optional<std::uint64_t> write_budget_;
};

}  // namespace gtd::dos
