/*
 * Reads the beginning of a file into a caller's buffer and writes bytes to a created file, each
 * opening and closing its own handle.
 */
#include "tools/colors_common.hpp"

namespace gtd::tools::colors {

// Returns 0 for a failed open or read as well as for an empty file.
std::size_t read_start(Host& host, std::string_view dos_path, MutableBytes buffer) {
    dos::Files& files = host.dos().files;
    auto opened = files.open(dos_path, dos::OpenMode::read);
    if (!opened.ok()) return 0;
    auto read = files.read(opened.value, buffer);
    files.close(opened.value);
    return read.ok() ? read.value : 0;
}

void write_new(Host& host, std::string_view dos_path, ByteSpan bytes) {
    dos::Files& files = host.dos().files;
    auto created = files.create(dos_path);
    if (!created.ok()) return;
    files.write(created.value, bytes);
    files.close(created.value);
}

}  // namespace gtd::tools::colors
