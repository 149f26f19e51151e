#pragma once
// The data sources of the installation are UTF-8 text; the installation holds code page 866.
// These helpers read a source and convert it, refusing what the code page cannot hold.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gtd::mkroot {

// The whole file, or nullopt with the reason in *error.
std::optional<std::string> read_source(const std::filesystem::path& file, std::string* error);

// UTF-8 text to code page 866 text with DOS line ends (CR LF); nullopt with the line number in
// *error when a character has no code page 866 byte or the UTF-8 is malformed.
std::optional<std::vector<std::uint8_t>> dos_text(std::string_view utf8, std::string* error);

}  // namespace gtd::mkroot
