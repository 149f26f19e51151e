#pragma once
// A file named on the command line, outside the installation, read whole for an import.
#include <filesystem>
#include <optional>
#include <string>

namespace gtd::imports {

// Larger files are refused: no table or rates file of an office comes near.
inline constexpr std::size_t kOutsideFileMax = 64u << 20;

// The bytes of the file; nullopt with the reason ("FILE: why") when it cannot be read.
std::optional<std::string> read_outside_file(const std::filesystem::path& path, std::string* error);

}  // namespace gtd::imports
