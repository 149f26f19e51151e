#pragma once
// The one road by which printed sheets leave the program: the host's background spooler.
#include <cstdint>
#include <string_view>

#include "hostapi/host.hpp"

namespace gtd::output {

// A finished sheet's bytes for the declaration with this number.
void print_bytes(Host& host, ByteSpan bytes, std::uint16_t document);
// A file of the root (a laser download file, a graphic page): its name goes into the exchange
// buffer as 100 zero-padded bytes; the host takes its copy during the call.
void print_file(Host& host, std::string_view dos_path, std::uint16_t document);

}  // namespace gtd::output
