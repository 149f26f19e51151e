#pragma once
// The data sources of the installation are UTF-8 text; the installation holds code page 866.
// These helpers read a source, split it into its lines and columns, and convert it, refusing
// what the code page cannot hold.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mkroot/diagnostic.hpp"

namespace gtd::mkroot {

// The whole file, or why it cannot be read.
[[nodiscard]] Built<std::string> read_source(const std::filesystem::path& file);

// UTF-8 text to code page 866 text with DOS line ends (CR LF); the line number with the refusal
// when a character has no code page 866 byte or the UTF-8 is malformed.
[[nodiscard]] Built<std::vector<std::uint8_t>> dos_text(std::string_view utf8);

// The text without blanks, tabs and CRs at either end.
std::string_view trim(std::string_view text);

// A decimal number that is the whole text; nullopt for anything else.
std::optional<int> whole_number(std::string_view text);
// A byte written as exactly two hexadecimal digits ("1F", "1f"); nullopt for anything else.
std::optional<std::uint8_t> hex_byte(std::string_view text);

// A line of a source that carries data, trimmed, with its line number (from 1).
struct SourceLine {
    int number;
    std::string_view text;
};
// The lines that carry data: blank lines and lines starting with # are left out.
std::vector<SourceLine> data_lines(std::string_view source);

// The parts between the separators, each trimmed; one part when there is no separator.
std::vector<std::string_view> split(std::string_view text, char separator);

}  // namespace gtd::mkroot
