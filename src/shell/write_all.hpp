#pragma once
// Writing a whole buffer to a file descriptor, resuming after signals and short writes.
#include <cstdint>
#include <span>

namespace gtd::shell {

// false when the descriptor refuses a byte (full disk, closed pipe).
bool write_all(int fd, std::span<const std::uint8_t> bytes);

}  // namespace gtd::shell
