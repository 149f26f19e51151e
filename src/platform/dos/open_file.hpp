#pragma once
// One entry of the handle table: the host descriptor and, for a file being replaced, where
// its temporary lies and which file it will replace.
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "platform/dos/files.hpp"

namespace gtd::dos {

struct Files::OpenFile {
    int fd = -1;
    OpenMode mode = OpenMode::read;
    // The file pointer (42h), kept here so that a seek costs no host call; reads and writes
    // go to it with pread and pwrite.
    std::uint64_t position = 0;
    // Set while the handle writes the temporary of a replacement.
    std::filesystem::path temporary;
    std::filesystem::path target;
    Replace replace = Replace::existing;
    OpenFile(int fd_, OpenMode mode_) : fd(fd_), mode(mode_) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
        // A replacement never committed leaves nothing behind.
        if (!temporary.empty()) ::unlink(temporary.c_str());
    }
};

}  // namespace gtd::dos
