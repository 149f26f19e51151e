#pragma once
// Reading a whole file that must be there (a dictionary header, a settings file, a form).
#include <cstdint>
#include <optional>
#include <string_view>

#include "hostapi/host.hpp"

namespace gtd::common {

// Opens the file, reads up to buffer.size() bytes (at most FFFFh, one DOS read) and closes it:
// the count read. nullopt when it cannot be opened or read: the program then ends with
// kExitFatal.
std::optional<std::uint16_t> read_whole_file(Host& host, std::string_view dos_path,
                                             MutableBytes buffer);

}  // namespace gtd::common
