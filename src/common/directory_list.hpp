#pragma once
// The files matching a pattern, listed into a memory block: one 16-byte entry per paragraph
// (date word, time word, 12-character name, zero-padded), sorted by name through the host.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hostapi/host.hpp"

namespace gtd::common {

inline constexpr std::size_t kDirectoryEntrySize = 16;
inline constexpr std::size_t kDirectoryEntryName = 4;  // offset of the name, the sort key
inline constexpr std::size_t kDirectoryNameWidth = 12;

// Lists the files (archive attribute search) into the block at `segment`, as many as it
// holds, shrinks the block to the entries and has them sorted; the count.
std::uint16_t list_directory(Host& host, std::string_view pattern, std::uint16_t segment);

}  // namespace gtd::common
