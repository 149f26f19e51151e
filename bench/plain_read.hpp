#pragma once
// Reading a file the plain way, the baseline of figures that read one whole: opened, read into
// memory not cleared first, in as few calls as the system takes, closed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <memory>

namespace gtd::bench {

// The bytes read.
inline std::size_t plain_read(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    struct stat entry {};
    std::size_t got = 0;
    if (::fstat(fd, &entry) == 0 && entry.st_size > 0) {
        const auto size = static_cast<std::size_t>(entry.st_size);
        std::unique_ptr<char[]> bytes(new char[size]);
        for (ssize_t n = 1; got < size && n > 0; got += static_cast<std::size_t>(n > 0 ? n : 0))
            n = ::read(fd, bytes.get() + got, size - got);
    }
    ::close(fd);
    return got;
}

}  // namespace gtd::bench
