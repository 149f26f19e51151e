/*
 * Hands a sheet in memory or a file to the background spooler as one job and returns whether it
 * was taken.
 */
#include "printing/printer_output.hpp"

#include "kit/print_stream.hpp"

namespace gtd::output {

bool print_bytes(Host& host, ByteSpan bytes, std::uint16_t document) {
    return common::PrintStream::to_spooler(host, document).put(bytes).submit();
}

bool print_file(Host& host, std::string_view dos_path, std::uint16_t document) {
    return common::PrintStream::to_spooler(host, document).submit_file(dos_path);
}

}  // namespace gtd::output
