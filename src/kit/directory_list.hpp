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

// When the entries' date and time words are filled: at once for every file, or only for the
// entries a caller asks for (fill_entry_stamp) — a long directory is then read by names alone.
enum class EntryStamps : std::uint8_t { all, on_demand };

// Lists the files (archive attribute search) into the block at `segment`, as many as it
// holds, shrinks the block to the entries and has them sorted; the count.
std::uint16_t list_directory(Host& host, std::string_view pattern, std::uint16_t segment,
                             EntryStamps stamps = EntryStamps::all);
// The date and time words of entry `index` (from 0) of a block that list_directory filled with
// `pattern`, from its file; false when the file is gone.
bool fill_entry_stamp(Host& host, std::string_view pattern, std::uint16_t segment,
                      std::uint16_t index);

}  // namespace gtd::common
