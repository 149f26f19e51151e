#pragma once
// File names in the 11-character form of a DOS directory entry (8 of name, 3 of extension,
// blank-padded, upper case), which is how find first / find next compares them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace gtd::dos {

using DirectoryName = std::array<char, 11>;

// The directory form of a host file name; nullopt when it is no valid 8.3 name.
std::optional<DirectoryName> directory_name(std::string_view host_name);
// The directory form of a find pattern: * fills the rest of its part with ?, characters past
// the 8 or 3 that fit are ignored.
DirectoryName pattern_name(std::string_view pattern);
// ? matches any character, the blank padding included (so ?????.imd also finds 1.imd).
bool matches(const DirectoryName& pattern, const DirectoryName& name);
// "NAME.EXT" (or "NAME"), as find first reports it.
std::string reported_name(const DirectoryName& name);

}  // namespace gtd::dos
