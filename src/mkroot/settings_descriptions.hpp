#pragma once
// The description files of the settings files (cnf\system.ddf, cnf\dekl.ddf, cnf\prnpar.ddf,
// cnf\modem.ddf): the settings editor's window title and which entries are chosen from a
// dictionary, compiled from data/cnf/<name>.ddf.txt.
//
// Source lines: `title: "text"` once, then `choice: entry | dictionary | field` and
// `dependent: entry | dictionary | field`, the dictionary by its DOS path; each dictionary
// gets its number in the order it first appears.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

// The description file bytes of a source whose entries 1 to `entry_count` may be linked (the
// entries of a settings file, or the fields of a dictionary); refused with the line for a
// malformed line, a title the file cannot hold, a link to an entry beyond them or to one already
// linked, a dependent entry of a dictionary no choice entry names.
[[nodiscard]] Built<std::vector<std::uint8_t>> compile_settings_description(
    std::string_view source, std::size_t entry_count);

// Writes the description file of every settings file into the root `files` serves; the
// settings files must already be there.
[[nodiscard]] Built<> write_settings_descriptions(dos::Files& files,
                                                  const std::filesystem::path& data_dir);

}  // namespace gtd::mkroot
