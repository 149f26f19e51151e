#pragma once
// Starting the suite's helper programs from a program: the settings-file editor, the
// dictionary record editor and the nomenclature browser with a file path, the calculator and
// the calendar without one, and the file manager by its command name. Each returns what the
// host's start returned (the exit code, or kNotFound when it could not start) once it ended.
#include <cstddef>
#include <cstdint>

#include "formats/file_path_argument.hpp"
#include "hostapi/host.hpp"

namespace gtd::common {

using formats::kFilePathArgument;

// path: the caller's 100-byte path area (zero-terminated path); a shorter area is zero-padded.
std::uint16_t launch_settings_editor(Host& host, ByteSpan path);
std::uint16_t launch_record_editor(Host& host, ByteSpan path);
std::uint16_t launch_nomenclature_browser(Host& host, ByteSpan path);
std::uint16_t launch_calculator(Host& host);
std::uint16_t launch_calendar(Host& host);
// Host function 34h with the file manager's command name.
std::uint16_t run_outside_command(Host& host);

}  // namespace gtd::common
