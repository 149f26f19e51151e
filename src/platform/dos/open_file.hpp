#pragma once
// One entry of the handle table: the host descriptor and, for a file being replaced, where
// its temporary lies and which file it will replace.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/dos/files.hpp"

namespace gtd::dos {

struct Files::OpenFile {
    int fd = -1;
    OpenMode mode = OpenMode::read;
    // The file pointer (42h), kept here so that a seek costs no host call; reads and writes
    // go to it with pread and pwrite.
    std::uint64_t position = 0;
    // Set while the handle writes the temporary of a replacement: the folder (opened inside
    // its drive), the temporary's name in it and the name it will replace.
    int folder = -1;
    std::string temporary;
    std::string target;
    Replace replace = Replace::existing;
    OpenFile(int fd_, OpenMode mode_) : fd(fd_), mode(mode_) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
        // A replacement never committed leaves nothing behind.
        if (!temporary.empty()) ::unlinkat(folder, temporary.c_str(), 0);
        if (folder >= 0) ::close(folder);
    }
};

}  // namespace gtd::dos
