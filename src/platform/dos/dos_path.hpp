#pragma once
// The one reader of DOS path text: drive letter and normalised components, before anything
// touches the host. Everything that takes a DOS path from a program goes through it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/result.hpp"

namespace gtd::dos {

enum class Drive : std::uint8_t { a, b, c };

struct DosPath {
    Drive drive = Drive::c;
    // No empty, "." or ".." entries; case as written (matching against the host is
    // case-blind); a trailing dot of a name is dropped, as DOS does.
    std::vector<std::string> components;
};

// A plain name, or a find pattern whose last component may hold * and ?.
enum class PathUse : std::uint8_t { name, pattern };

// Longest path text accepted; DOS itself stops well below this.
inline constexpr std::size_t kMaxPathBytes = 255;

// Characters DOS allows in a file name (printable ASCII but blank and " * + , . / : ; < = > ?
// [ \ ] |).
bool dos_name_char(char c);
// Case of the ASCII letters only; DOS names here are ASCII.
constexpr char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Parses the path as DOS reads an ASCIIZ name (it ends at the first zero byte). No drive and
// drive C mean the installation root; \ and / both separate. Errors: invalid_drive for a
// drive other than A, B or C; path_not_found for text that is no DOS name or climbs above
// the top of its drive.
Result<DosPath> parse_dos_path(std::string_view text, PathUse use = PathUse::name);

}  // namespace gtd::dos
