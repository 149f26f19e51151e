#pragma once
// A scratch installation root for the readers that go through the DOS file API: one folder per
// fuzzing process on the memory file system (/dev/shm, else the temporary folder), its files
// rewritten from each input and the folder removed when the process ends. The DOS layer has no
// in-memory stand-in; a tmpfs folder costs a few system calls per input and runs the real path
// resolution, handles and locks.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/files.hpp"

namespace scratch {

inline const std::filesystem::path& root() {
    static const std::filesystem::path path = [] {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        auto p = base / ("gtd-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(p / "dat");
        return p;
    }();
    // Registered once the path is made, so that it runs before the path is destroyed.
    static const bool removed_at_exit = std::atexit([] {
                                            std::error_code ignored;
                                            std::filesystem::remove_all(root(), ignored);
                                        }) == 0;
    (void)removed_at_exit;
    return path;
}

// A file of the root's folder (created when missing) holding these bytes.
inline void put_file(const char* folder, const char* name, std::span<const std::uint8_t> bytes) {
    std::filesystem::create_directories(root() / folder);
    std::ofstream out(root() / folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void put(const char* name, std::span<const std::uint8_t> bytes) {
    put_file("dat", name, bytes);
}

// Splits an input into parts: each part but the last is preceded by a 16-bit length.
inline std::vector<std::span<const std::uint8_t>> parts(std::span<const std::uint8_t> data,
                                                        std::size_t n) {
    std::vector<std::span<const std::uint8_t>> out;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::size_t length = data.size() >= 2 ? (data[0] | data[1] << 8) : 0;
        data = data.subspan(std::min<std::size_t>(2, data.size()));
        length = std::min(length, data.size());
        out.push_back(data.first(length));
        data = data.subspan(length);
    }
    out.push_back(data);
    return out;
}

inline gtd::dos::Files files() {
    return gtd::dos::Files(gtd::dos::DriveMap{root(), root() / "a", root() / "b"});
}

}  // namespace scratch
