// F6: the live records in file order to the printer port, one line of the record's data each,
// in a pitch that fits the record length.
#include <array>

#include "tools/recedt_session.hpp"
#include "tools/recedt_texts.hpp"

namespace gtd::tools::recedt {

namespace {

constexpr std::array<std::uint8_t, 2> kElite = {0x1B, 'M'}, kPica = {0x1B, 'P'};
constexpr std::array<std::uint8_t, 1> kCondensed = {0x0F}, kCondensedOff = {0x12};
constexpr std::array<std::uint8_t, 2> kLineEnd = {0x0D, 0x0A};
constexpr std::uint8_t kFormFeed = 0x0C;

struct PrinterSetup {
    std::size_t longer_than;  // record lengths above this take it
    ByteSpan before, after;
};
// Longest records first; records below 77 characters print in the printer's own pitch.
constexpr std::array<PrinterSetup, 2> kSetups = {{
    {90, kCondensed, kCondensedOff},
    {76, kElite, kPica},
}};

PrinterSetup setup_for(std::size_t record_length) {
    for (const PrinterSetup& setup : kSetups)
        if (record_length > setup.longer_than) return setup;
    return {};
}

bool send(dos::PrinterPort& port, ByteSpan bytes) {
    for (std::uint8_t b : bytes)
        if (!port.put(b)) return false;
    return true;
}

}  // namespace

void print_records(Session& s) {
    auto& port = s.host.dos().port;
    if (!port.ready()) return;
    open_wait_message(s.host, kPrinting, s.colours);
    const PrinterSetup setup = setup_for(s.header().record_length);
    bool printing = send(port, setup.before);
    if (const auto records = s.file.live_records()) {
        for (const auto& record : *records) {
            if (!printing) break;
            printing = send(port, ByteSpan(record.bytes).subspan(1)) && send(port, kLineEnd);
            if (s.host.read_key(false) == key::Esc) break;
        }
    }
    if (send(port, setup.after)) port.put(kFormFeed);
    port.flush();
    s.host.close_window();
}

}  // namespace gtd::tools::recedt
