#pragma once
// The choice of declarations through the declaration list (dat\_dolist.exe), as the deletion,
// the archive transfer, the export and the editor make it: the list request with a title in
// this program's memory, then the selection list read back.
#include <array>
#include <cstdint>
#include <vector>

#include "formats/list_request.hpp"
#include "hostapi/host.hpp"

namespace gtd::docs {

using DirectoryLetters = std::array<std::uint8_t, formats::kListDirectoryLetters>;

// The declaration numbers the operator marked in the list of `directory` under `title`, in slot
// order with the empty slots left out. Empty when nothing was chosen, and also when the list
// could not be started or ended in error: the exchange buffer then still holds the request, not
// numbers.
// `mode`: kMarkSeveral, or kChooseOne for a list that takes one.
std::vector<std::uint16_t> choose_declarations(Host& host, ByteSpan title,
                                               const DirectoryLetters& directory,
                                               std::uint8_t mode = formats::kMarkSeveral);

}  // namespace gtd::docs
