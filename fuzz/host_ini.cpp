// host/host.ini as read from disk: the printer command and the settings that come with it.
#include <cstdint>
#include <string_view>

#include "scratch_root.hpp"
#include "shell/host_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string command = gtd::shell::printer_command_of(text);
    // One line's value, blanks around it taken off.
    if (command.find('\n') != std::string::npos) __builtin_trap();
    constexpr std::string_view kBlanks = " \t\r";
    if (!command.empty() && (kBlanks.find(command.front()) != std::string_view::npos ||
                             kBlanks.find(command.back()) != std::string_view::npos))
        __builtin_trap();
    if (command.size() > size) __builtin_trap();

    scratch::put_file("host", "host.ini", {data, size});
    gtd::shell::HostSettings settings{gtd::dos::Beneath(scratch::root())};
    if (settings.printer_command() != command) __builtin_trap();
    return 0;
}
