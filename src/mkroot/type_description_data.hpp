#pragma once
// The type description files of a new root, compiled from data/dat/NNN.txt: dat\039.dat, the
// record layout the editor writes, and dat\038.dat, an older layout whose declarations the loader
// converts when they are opened.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "formats/declaration_form.hpp"
#include "formats/type_description.hpp"
#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

struct TypeDescriptionSource {
    std::string_view source;  // in the data directory
    std::uint8_t type_number;
};
inline constexpr TypeDescriptionSource kTypeDescriptionSources[] = {
    {"dat/039.txt", formats::kLayoutNumber},
    {"dat/038.txt", 38},
};
inline constexpr const TypeDescriptionSource& kEditorLayoutSource = kTypeDescriptionSources[0];

// A source: `record | header | LENGTH` and `record | goods | LENGTH` first, then one line per
// field, `header | ID | OFFSET | LENGTH | what` or `goods | ...`. Refused with the line for a
// field outside its record, an id given twice in one record, or tables that do not fit into a
// type description file.
[[nodiscard]] Built<formats::TypeLayout> compile_type_description(std::string_view source);

// The source of a type in the data directory, compiled.
[[nodiscard]] Built<formats::TypeLayout> load_type_description(
    const std::filesystem::path& data_dir, const TypeDescriptionSource& source);

// Writes every file of kTypeDescriptionSources into the root that `files` serves (its dat folder
// must exist).
[[nodiscard]] Built<> write_type_descriptions(dos::Files& files,
                                              const std::filesystem::path& data_dir);

}  // namespace gtd::mkroot
