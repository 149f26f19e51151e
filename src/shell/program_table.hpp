#pragma once
// The programs the host can start: registered by the gtd command, so the shell never depends
// on the programs themselves.
#include <cstdint>
#include <span>
#include <string_view>

#include "hostapi/host.hpp"

namespace gtd::shell {

// One job of the main menu: a program started with a start mode.
struct Job {
    ByteSpan title;  // code page 866, as the menu shows it
    std::uint16_t start_mode = 0;
};

struct Program {
    std::string_view name;  // as shipped: "declar", "_dolist" (file dat\<name>.exe)
    ProgramEntry entry = nullptr;
    std::span<const Job> jobs;  // empty: started only by other programs
};

using ProgramTable = std::span<const Program>;

}  // namespace gtd::shell
