#pragma once
// One declaration file moved between doc and arc, unchanged. The copy is written in full beside
// the target first and takes the target's name only then, so a failed copy leaves both the
// source and any declaration already stored under the target's name as they were; the source
// is deleted last.
#include <cstdint>
#include <string_view>

#include "platform/dos/files.hpp"

namespace gtd::docs {

// Bytes copied per read and write.
inline constexpr std::size_t kTransferBlock = 2048;

// 0 once the target holds the source's bytes and the source is gone; otherwise the DOS error
// (error::disk_full for a short write, error::lock_violation while a workstation has the source
// or the target open in the editor). The source stays unless the move got that far.
dos::Error move_declaration_file(dos::Files& files, std::string_view source,
                                 std::string_view target);

}  // namespace gtd::docs
