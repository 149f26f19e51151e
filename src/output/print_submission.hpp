#pragma once
// The readiness question before a payment order is printed: asked for as long as the printer
// is not ready and the operator wants to go on. The bytes themselves go through the common
// print stream.
#include <cstdint>

#include "hostapi/host.hpp"

namespace gtd::output {

// " Принтер не готов; продолжать? ": 0 when printing may go on, kNotFound when the operator
// declined.
std::uint16_t printer_readiness(Host& host);

}  // namespace gtd::output
