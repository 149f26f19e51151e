/*
 * Hands finished sheets and files to the host's spooler, a file by way of its name in the exchange
 * buffer.
 */
#include "output/printer_output.hpp"

#include <algorithm>
#include <array>

namespace gtd::output {

namespace {
constexpr std::size_t kFileNameBytes = 100;
}

void print_bytes(Host& host, ByteSpan bytes, std::uint16_t document) {
    host.spool_bytes(bytes, document);
}

void print_file(Host& host, std::string_view dos_path, std::uint16_t document) {
    std::array<std::uint8_t, kFileNameBytes> name{};
    // At most 99 bytes are copied, so a longer path is cut and a zero still ends the name.
    std::copy_n(dos_path.begin(), std::min(dos_path.size(), name.size() - 1), name.begin());
    host.exchange_put(name);
    host.spool_file(document);
}

}  // namespace gtd::output
