#include "output/print_submission.hpp"

#include <algorithm>
#include <array>

namespace gtd::output {

namespace {

constexpr auto kNotReadyQuestion = " Принтер не готов; продолжать? "_cp;
constexpr std::uint8_t kPins24Bit = 0x02, kLaserBit = 0x04;
// The file name handed to the spooler: 100 bytes at the start of the exchange buffer.
constexpr std::size_t kFileNameArgument = 100;

}  // namespace

PrinterKind printer_kind(Host& host) {
    auto block = host.printer_block();
    const std::uint8_t low = block.empty() ? 0 : block[0];
    return {(low & kPins24Bit) != 0, (low & kLaserBit) != 0};
}

std::uint16_t printer_readiness(Host& host) {
    while (host.printer_ready() != 0)
        if (host.ask_yes_no(kNotReadyQuestion) != answer::yes) return kNotFound;
    return kDone;
}

void submit_bytes(Host& host, ByteSpan bytes, std::uint16_t document) {
    host.spool_bytes(bytes, document);
}

void submit_file(Host& host, std::string_view dos_path, std::uint16_t document) {
    std::array<std::uint8_t, kFileNameArgument> name{};
    std::copy_n(dos_path.begin(), std::min(dos_path.size(), name.size() - 1), name.begin());
    host.exchange_put(name);
    host.spool_file(document);
}

}  // namespace gtd::output
