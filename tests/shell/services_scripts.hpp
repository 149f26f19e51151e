#pragma once
// Small shell scripts the service tests start as outside programs.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace gtd::test {

// An executable /bin/sh script in dir.
inline std::filesystem::path write_script(const std::filesystem::path& dir, std::string_view name,
                                          std::string_view body) {
    auto file = dir / name;
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    ::chmod(file.c_str(), 0755);
    return file;
}

inline std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace gtd::test
