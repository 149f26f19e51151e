#pragma once
// The check digit of an 8-character enterprise code: seven digits and the check digit.
#include "hostapi/host.hpp"

namespace gtd::common {

inline constexpr std::size_t kEnterpriseCodeWidth = 8;

// kDone for a valid code or one left all blank, kNotFound for anything else (a character
// that is neither digit nor space, digits mixed with spaces, a wrong check digit, a code
// shorter than 8 characters).
std::uint16_t check_enterprise_code(ByteSpan code);

}  // namespace gtd::common
