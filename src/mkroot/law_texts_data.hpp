#pragma once
// The normative acts of a new installation root: data/law/law00001.txt, law00002.txt, … become
// dat\law00001.dat, dat\law00002.dat, … in lines of 66 characters, scrambled.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

// The act file for the UTF-8 source of one act: every line but the # comments is a line of the
// act, blank lines too. Refused with the line number when a line is longer than 66 characters
// or holds a character code page 866 lacks.
[[nodiscard]] Built<std::vector<std::uint8_t>> compile_law_text(std::string_view utf8);

// Writes every act of data/law into the root that `files` serves. Refused when a source is
// malformed, the sources are not numbered without gaps from 1, or a file cannot be written. A
// data folder without data/law ships no acts.
[[nodiscard]] Built<> write_law_texts(dos::Files& files, const std::filesystem::path& data_dir);

}  // namespace gtd::mkroot
