#pragma once
// A file named on the command line, outside the installation, read whole for an import.
#include <filesystem>
#include <string>

#include "platform/dos/result.hpp"

namespace gtd::imports {

// Larger files are refused: no table or rates file of an office comes near.
inline constexpr std::size_t kOutsideFileMax = 64u << 20;

// The bytes of the file, or the reason ("FILE: why") when it cannot be read.
[[nodiscard]] dos::Result<std::string, std::string> read_outside_file(
    const std::filesystem::path& path);

}  // namespace gtd::imports
