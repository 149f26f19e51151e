#pragma once
// The first thing a program does: make sure it runs under a host, and one new enough.
#include <cstdint>
#include <optional>
#include <string_view>

#include "hostapi/host.hpp"

namespace gtd::common {

// The form a program passes its required host version in: 8000h + version.
constexpr std::uint16_t version_request(std::uint16_t version) {
    return static_cast<std::uint16_t>(0x8000 | version);
}

// The request of a suite program by name ("declar", "_dolist"); nullopt for the one program
// that makes no host check.
std::optional<std::uint16_t> host_version_request(std::string_view program);

// kExitNormal when a host answers with at least the requested version (lower 15 bits of each).
// Otherwise the operator is told (on the console when no host answers, in the host's message
// box when it is too old) and the result is kExitFatal, for the program to end with.
int check_host(Host& host, std::uint16_t request);
// The same with the request of a suite program by its name; kExitNormal, without a look at the
// host, for the one program that makes no check.
int check_host(Host& host, std::string_view program);

}  // namespace gtd::common
