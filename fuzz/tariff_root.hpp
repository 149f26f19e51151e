#pragma once
// A scratch installation root for the readers that go through the DOS file API (the tariff
// files, the counter): one per fuzzing process, its files rewritten from each input.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/files.hpp"

namespace tariff_fuzz {

inline const std::filesystem::path& root() {
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("gtd-fuzz-tariff-" + std::to_string(getpid()));
        std::filesystem::create_directories(p / "dat");
        return p;
    }();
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
    std::ofstream out(root() / "dat" / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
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

}  // namespace tariff_fuzz
