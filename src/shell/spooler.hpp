#pragma once
// The host's print spooler: every job is kept as host/spool/NNNNNN-DDDDD.prn (submission
// number, declaration number) and handed, in order, to the printer sink.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/printer_port.hpp"

namespace gtd::shell {

// The printer behind the port and the spooler: appends to a file (host/printer.prn by
// default) or pipes each write into a command from host/host.ini (e.g. a raw print queue).
class PrinterSinkImpl : public dos::PrinterSink {
public:
    // command empty: append to file
    PrinterSinkImpl(std::filesystem::path file, std::string command);
    bool write(std::span<const std::uint8_t> bytes) override;
};

struct SpoolJob {
    std::uint32_t submission = 0;
    std::uint16_t document = 0;
    std::uint64_t size = 0;
    std::filesystem::path file;
};

class Spooler {
public:
    Spooler(std::filesystem::path spool_dir, dos::PrinterSink& sink);
    // Keeps the bytes as a new job; false when it could not be stored.
    bool submit(std::span<const std::uint8_t> bytes, std::uint16_t document);
    // Hands waiting jobs to the sink in submission order, removing each one that printed.
    // Stops at the first job the sink refuses (it stays queued).
    void feed();
    void cancel_all();
    std::vector<SpoolJob> queue() const;
};

}  // namespace gtd::shell
