#pragma once
// Declaration files moved between doc and arc, unchanged. Each copy is written in full beside
// its target first and takes the target's name only then, so a failed copy leaves both the
// source and any declaration already stored under the target's name as they were. The copies
// of one transfer are made durable together (one group commit) and the sources are deleted
// only after that, so a kill leaves every declaration whole in its source or in its target.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/files.hpp"

namespace gtd::docs {

// Bytes copied per read and write (a read moves at most 65,535): most declarations in one.
inline constexpr std::size_t kTransferBlock = 0xF000;

struct DeclarationMove {
    std::string source, target;
};

// For each move, in order: 0 once the target holds the source's bytes and the source is
// gone; otherwise the DOS error (error::disk_full for a short write, error::lock_violation
// while a workstation has the source or the target open in the editor). A source stays unless
// its move got that far. before_copy(k) is called as the copy of move k begins (the progress
// window).
std::vector<dos::Error> move_declaration_files(
    dos::Files& files, std::span<const DeclarationMove> moves,
    const std::function<void(std::size_t)>& before_copy = {});

// One move alone.
dos::Error move_declaration_file(dos::Files& files, std::string_view source,
                                 std::string_view target);

}  // namespace gtd::docs
