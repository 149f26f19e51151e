/*
 * Decides whether a program may go on: its name is turned into a version request, and the request
 * is compared with the version the host reports. The name overload of check_host gets its request
 * from host_version_request and passes it to the numeric overload, so the messages and the
 * comparison stand in one place.
 */
#include "kit/host_check.hpp"

#include "kit/exit_code.hpp"
#include "kit/program_files.hpp"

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
    {program_file::declaration_editor.name(), 4}, {program_file::code_selection.name(), 4},
    {program_file::declaration_export.name(), 4}, {program_file::declaration_import.name(), 4},
    {program_file::payment_table.name(), 4},      {program_file::additional_settings.name(), 4},
    {program_file::declaration_list.name(), 2},   {program_file::archive_transfer.name(), 2},
};
constexpr std::uint16_t kDefaultVersion = 1;
constexpr std::string_view kUncheckedProgram = program_file::declaration_deletion.name();

}  // namespace

std::optional<std::uint16_t> host_version_request(std::string_view program) {
    // nullopt differs from a request for version 0, which would still fail where no host answers.
    if (program == kUncheckedProgram) return std::nullopt;
    for (const auto& required : kRequiredVersions)
        if (required.program == program) return version_request(required.version);
    return version_request(kDefaultVersion);
}

int check_host(Host& host, std::uint16_t request) {
    const std::uint16_t version = host.presence();
    // Tested before the comparison, since a request whose low 15 bits are 0 would otherwise pass
    // with no host present.
    if (version == 0) {
        host.console_write(kNoHost);
        return kExitFatal;
    }
    // Bit 15 is masked off both values: a request of 8004h compares as 4, so a host answering 3 is
    // refused and one answering 4 passes.
    if ((version & kVersionBits) < (request & kVersionBits)) {
        host.message(kHostTooOld);
        return kExitFatal;
    }
    return kExitNormal;
}

int check_host(Host& host, std::string_view program) {
    const auto request = host_version_request(program);
    return request ? check_host(host, *request) : kExitNormal;
}

}  // namespace gtd::common
