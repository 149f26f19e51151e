#pragma once
// The question how many copies to print: "Количество экземпляров:" in a one-line window,
// digits 1 to 9 echoed with the last one counting, Enter accepting, Esc giving none.
#include <cstdint>

#include "hostapi/host.hpp"

namespace gtd::output {

// The number of copies, 0 to 9; 0 when the operator pressed Esc (or a right click) or
// Enter before any digit.
std::uint8_t ask_copies(Host& host);

}  // namespace gtd::output
