/*
 * Opens a DOS file, offers the caller's buffer to a single read and hands back the count, with a
 * failed open or read turned into nullopt.
 */
#include "kit/file_read.hpp"
#include "platform/dos/file.hpp"

#include <algorithm>

namespace gtd::common {

namespace {
constexpr std::size_t kLargestRead = 0xFFFF;
}

std::optional<std::uint16_t> read_whole_file(Host& host, std::string_view dos_path,
                                             MutableBytes buffer) {
    auto& files = host.dos().files;
    auto opened = dos::File::open(files, dos_path, dos::OpenMode::read);
    if (!opened.ok()) return std::nullopt;
    // The clamp keeps the request within 16 bits: a 70000-byte buffer is offered as its first
    // 65535 bytes.
    auto read = opened.value.read(buffer.first(std::min(buffer.size(), kLargestRead)));
    if (!read.ok()) return std::nullopt;
    return read.value;
}

}  // namespace gtd::common
