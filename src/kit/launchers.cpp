/*
 * Starts helper programs through the host and passes the host's result straight back. The
 * launchers that take a path share launch_with_path, which puts the path out through the host
 * before the start; the others pass no argument.
 */
#include "kit/launchers.hpp"

#include <algorithm>
#include <array>

#include "kit/program_files.hpp"

namespace gtd::common {

namespace {

std::uint16_t launch_with_path(Host& host, std::string_view program, ByteSpan path) {
    // Zero-filled first, so a short path arrives padded; a path longer than the array is cut to
    // its size.
    std::array<std::uint8_t, kFilePathArgument> argument{};
    std::copy_n(path.begin(), std::min(path.size(), argument.size()), argument.begin());
    // Must come before run_program, which returns only after the started program has ended.
    host.exchange_put(argument);
    return host.run_program(program);
}

}  // namespace

std::uint16_t launch_settings_editor(Host& host, ByteSpan path) {
    return launch_with_path(host, program_file::settings_editor, path);
}

std::uint16_t launch_record_editor(Host& host, ByteSpan path) {
    return launch_with_path(host, program_file::record_editor, path);
}

std::uint16_t launch_nomenclature_browser(Host& host, ByteSpan path) {
    return launch_with_path(host, program_file::nomenclature_browser, path);
}

std::uint16_t launch_calculator(Host& host) {
    return host.run_program(program_file::calculator);
}

std::uint16_t launch_calendar(Host& host) {
    return host.run_program(program_file::calendar);
}

std::uint16_t run_outside_command(Host& host) {
    return host.run_outside(program_file::outside_command);
}

}  // namespace gtd::common
