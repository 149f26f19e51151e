#include "kit/host_check.hpp"

#include "kit/exit_code.hpp"

namespace gtd::common {

namespace {

constexpr auto kNoHost = "Эта программа работает только в системе ДОРВА-КТС"_cp;
constexpr auto kHostTooOld = "$ Недостаточный номер версии системы ДОРВА-КТС "_cp;
constexpr std::uint16_t kVersionBits = 0x7FFF;

struct RequiredVersion {
    std::string_view program;
    std::uint16_t version;
};
// Every other program asks for version 1.
constexpr RequiredVersion kRequiredVersions[] = {
    {"declar", 4}, {"_tarsel", 4}, {"docout", 4},  {"docin", 4},
    {"paytyp", 4}, {"_prefs", 4},  {"_dolist", 2}, {"archiv", 2},
};
constexpr std::uint16_t kDefaultVersion = 1;
constexpr std::string_view kUncheckedProgram = "docdel";

}  // namespace

std::optional<std::uint16_t> host_version_request(std::string_view program) {
    if (program == kUncheckedProgram) return std::nullopt;
    for (const auto& required : kRequiredVersions)
        if (required.program == program) return version_request(required.version);
    return version_request(kDefaultVersion);
}

int check_host(Host& host, std::uint16_t request) {
    const std::uint16_t version = host.presence();
    if (version == 0) {
        host.console_write(kNoHost);
        return kExitFatal;
    }
    if ((version & kVersionBits) < (request & kVersionBits)) {
        host.message(kHostTooOld);
        return kExitFatal;
    }
    return kExitNormal;
}

}  // namespace gtd::common
