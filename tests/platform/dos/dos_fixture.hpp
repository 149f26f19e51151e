#pragma once
// A fresh installation root per test with Files over it; host-side helpers put and read
// files behind the DOS layer's back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/files.hpp"

namespace gtd::dos::test {

namespace fs = std::filesystem;

inline fs::path make_temp_dir() {
    std::string pattern = (fs::temp_directory_path() / "gtd-dos-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

inline std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class DosRoot : public ::testing::Test {
  protected:
    DosRoot() : root_(make_temp_dir()), files_(DriveMap{root_, {}, {}}) {
        fs::create_directories(root_ / "dat");
        fs::create_directories(root_ / "doc");
        fs::create_directories(root_ / "host" / "a");
    }
    ~DosRoot() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Writes a file under the root (host path, slashes), creating its folders.
    void put(const fs::path& relative, std::string_view bytes = "x") const {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }
    std::string host_read(const fs::path& relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string read_all(std::string_view dos_path) {
        const auto bytes = files_.read_file(dos_path);
        return bytes.ok() ? std::string(bytes.value.begin(), bytes.value.end())
                          : std::string("<missing>");
    }

    fs::path root_;
    Files files_;
};

}  // namespace gtd::dos::test
