#pragma once
// The reference dictionaries of a new installation root (dat\currenc.dat, dat\earth.dat, ...)
// and their description files, compiled from the UTF-8 sources data/dict/*.txt.
//
// A source names its file once (`file: dat\name.dat`), then gives the window title
// (`title: "text"`), the fields in order (`field: title | width`), the choice and dependent
// links of the description file (`choice: field | dictionary | field of it`, as for the
// settings files) and one line per record, its field texts separated by `|`. A source
// without fields only describes a dictionary that another part of the builder writes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

inline constexpr std::string_view kDictionarySources = "dict";

struct CompiledDictionary {
    std::string path;                 // DOS path of the dictionary
    std::vector<std::uint8_t> plain;  // the dictionary, not yet scrambled; empty for none
    std::vector<std::uint8_t> description;
    std::size_t field_count = 0;  // 0 when the source only describes
};

// Refused with the line for a malformed line, a text wider than its field or holding a
// character code page 866 lacks, a record with too few or too many texts, a link to a field the
// dictionary lacks.
[[nodiscard]] Built<CompiledDictionary> compile_dictionary(std::string_view source);

// Writes every dictionary (scrambled, in key order) and every description file beside it into
// the root `files` serves. A dictionary that a source only describes must be there already,
// and each link must name a dictionary of the root with the field it copies. A refusal names
// the source.
[[nodiscard]] Built<> write_dictionaries(dos::Files& files, const std::filesystem::path& data_dir);

}  // namespace gtd::mkroot
