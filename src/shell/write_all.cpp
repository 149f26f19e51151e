/*
 * Calls write() until the span is empty, so an empty buffer succeeds with no system call.
 */
#include "shell/write_all.hpp"

#include <unistd.h>

#include <cerrno>

namespace gtd::shell {

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        auto n = ::write(fd, bytes.data(), bytes.size());
        // EINTR means no byte was written, so the same span goes again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace gtd::shell
