#pragma once
// The programs the host can start: registered by the gtd command, so the shell never depends
// on the programs themselves.
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/file_path_argument.hpp"
#include "hostapi/host.hpp"

namespace gtd::shell {

inline constexpr std::size_t kPathArgumentSize = formats::kFilePathArgument;

// One job of the main menu: a program started with a start mode, and for the editors of
// dictionaries and settings files the DOS path of the file to edit, handed over zero-padded
// in the first 100 bytes of the exchange buffer.
struct Job {
    ByteSpan title;  // code page 866, as the menu shows it
    std::uint16_t start_mode = 0;
    std::string_view argument = {};  // empty: the exchange buffer is left as it is
};

struct Program {
    std::string_view name;  // as shipped: "declar", "_dolist" (file dat\<name>.exe)
    ProgramEntry entry = nullptr;
    std::span<const Job> jobs;  // empty: started only by other programs
    // Code page 866; not empty: the main menu lists the jobs in a sub-menu of this title
    ByteSpan submenu = {};
};

using ProgramTable = std::span<const Program>;

}  // namespace gtd::shell
