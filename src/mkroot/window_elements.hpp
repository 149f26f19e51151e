#pragma once
// dat\eva.dat, the captions of the host's window elements that the window colours job of
// colors lists: one 32-byte record per element of dat\eva.pal, the caption blank-padded to 25
// characters, then the element number (from 1) as decimal text. Built from
// data/colours/eva.dat.txt.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

// Source lines "NN | caption": the index in hexadecimal, every index of dat\eva.pal exactly
// once, the caption at most 25 characters of code page 866. A refusal gives the line.
[[nodiscard]] Built<std::vector<std::uint8_t>> compile_window_elements(std::string_view source);

// Writes dat\eva.dat into the root that `files` serves.
[[nodiscard]] Built<> write_window_elements(dos::Files& files,
                                            const std::filesystem::path& data_dir);

}  // namespace gtd::mkroot
