#pragma once
// What the operator is told when a save fails and the program has no message of its own; the
// stored file is left as it was.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text/cp866.hpp"

namespace gtd::common {

inline constexpr auto kDiskWriteError = " Ошибка записи на диск "_cp;
inline constexpr auto kFileReadError = " Ошибка чтения файла "_cp;

// A file that is there but cannot be opened or read: the text with the file's name.
inline std::vector<std::uint8_t> file_read_error(std::string_view dos_path) {
    std::vector<std::uint8_t> text(kFileReadError.begin(), kFileReadError.end());
    text.insert(text.end(), dos_path.begin(), dos_path.end());
    text.push_back(' ');
    return text;
}

}  // namespace gtd::common
