#pragma once
// An open DOS file handle that closes itself: what code outside the DOS layer holds, so that
// a handle is closed on every way out of a scope, the end of a key script included.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/files.hpp"

namespace gtd::dos {

class File {
  public:
    File() = default;
    File(Files& files, std::uint16_t handle) : files_(&files), handle_(handle) {}
    File(File&& other) noexcept
        : files_(std::exchange(other.files_, nullptr)), handle_(other.handle_) {}
    File& operator=(File&& other) noexcept {
        if (this != &other) {
            reset();
            files_ = std::exchange(other.files_, nullptr);
            handle_ = other.handle_;
        }
        return *this;
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { reset(); }

    // 3Dh, 3Ch, 6Ch and the start of a replacement (see Files), owned.
    static Result<File> open(Files& files, std::string_view dos_path, OpenMode mode);
    static Result<File> create(Files& files, std::string_view dos_path,
                               std::uint8_t attributes = 0);
    static Result<File> open_or_create(Files& files, std::string_view dos_path);
    static Result<File> begin_replace(Files& files, std::string_view dos_path,
                                      Replace replace = Replace::existing);
    static Result<File> begin_replace_host_file(Files& files,
                                                const std::filesystem::path& relative);

    bool is_open() const { return files_ != nullptr; }
    explicit operator bool() const { return is_open(); }
    std::uint16_t handle() const { return handle_; }

    Result<std::uint16_t> read(std::span<std::uint8_t> buffer) const {
        return files_->read(handle_, buffer);
    }
    Result<std::size_t> read_large(std::span<std::uint8_t> buffer) const {
        return files_->read_large(handle_, buffer);
    }
    Result<std::uint16_t> write(std::span<const std::uint8_t> bytes) const {
        return files_->write(handle_, bytes);
    }
    Result<std::uint32_t> seek(std::int32_t offset, SeekFrom from) const {
        return files_->seek(handle_, offset, from);
    }
    Error truncate() const { return files_->truncate(handle_); }
    Result<FileStamp> get_stamp() const { return files_->get_stamp(handle_); }
    Error set_stamp(FileStamp stamp) const { return files_->set_stamp(handle_, stamp); }
    bool same_file(std::string_view dos_path) const { return files_->same_file(handle_, dos_path); }

    // Closes now, with the error a write-back gives (3Eh); an uncommitted replacement is
    // dropped.
    Error close() {
        if (!is_open()) return error::invalid_handle;
        return std::exchange(files_, nullptr)->close(handle_);
    }
    // Renames a replacement over its file (Files::commit_replace); the handle ends either way.
    Error commit() {
        if (!is_open()) return error::invalid_handle;
        return std::exchange(files_, nullptr)->commit_replace(handle_);
    }

    // Hands the handle to an owner of its own, which closes it.
    std::uint16_t release() {
        files_ = nullptr;
        return handle_;
    }

  private:
    void reset() {
        // Closing on the way out: a caller that needs the outcome of the close calls close().
        if (is_open()) (void)std::exchange(files_, nullptr)->close(handle_);
    }
    Files* files_ = nullptr;
    std::uint16_t handle_ = 0;
};

// The group commit (Files::commit_replaces) of replacements held as files of `files`: each
// ends there, renamed or dropped; the errors in the order given.
std::vector<Error> commit_replaces(Files& files, std::span<File> replacements);

}  // namespace gtd::dos
