#pragma once
// The one road by which printed sheets leave the program: the host's background spooler,
// through the print stream.
#include <cstdint>
#include <string_view>

#include "hostapi/host.hpp"
#include "kit/save_texts.hpp"

namespace gtd::output {

// How a print ended: every job went to the spooler; nothing was printed (no copies asked, the
// printer declined, a form file missing: each says its own reason); or the spooler or the disk
// refused a job, which the operator is told with common::kDiskWriteError.
enum class Printed : std::uint8_t { spooled, not_printed, refused };

// A finished sheet's bytes as one job for the declaration with this number; false when the
// spooler refused it.
bool print_bytes(Host& host, ByteSpan bytes, std::uint16_t document);
// A file of the root (a laser download file, a graphic page) as one job; the host takes its
// copy during the call.
bool print_file(Host& host, std::string_view dos_path, std::uint16_t document);

}  // namespace gtd::output
