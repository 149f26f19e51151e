#pragma once
// The first parallel port (378h) and the printer behind it. Spooled jobs and direct port
// output end up in the same printer sink. Port bytes are gathered and handed to the sink in
// runs (a print command then starts once per run, not once per byte): when a program waits
// for a key, when it ends, and whenever a run grows large.
#include <cstdint>
#include <span>
#include <vector>

namespace gtd::dos {

class PrinterSink {
  public:
    virtual ~PrinterSink() = default;
    virtual bool write(std::span<const std::uint8_t> bytes) = 0;  // false when it fails
};

class PrinterPort {
  public:
    explicit PrinterPort(PrinterSink& sink) : sink_(sink) {}
    // Status port 379h: bit 7 set = ready (not busy).
    std::uint8_t status() const { return offline_ ? 0x00 : 0x80 | 0x10; }
    bool ready() const { return (status() & 0x80) != 0; }
    // Data port 378h, latched until the strobe.
    void write_data(std::uint8_t b) { data_ = b; }
    // Control port 37Ah: writing 0Dh then 0Ch strobes the latched byte to the printer.
    void write_control(std::uint8_t v);
    // Convenience: one byte with its strobe; false when the printer is offline or the sink
    // refused the bytes gathered so far.
    bool put(std::uint8_t b);
    // Hands the gathered bytes to the sink; false when it refused them (they are dropped, as
    // a printer that failed mid-line loses them).
    bool flush();
    void set_offline(bool offline) { offline_ = offline; }

    static constexpr std::size_t kRunMax = 16 * 1024;

  private:
    bool take(std::uint8_t b);

    PrinterSink& sink_;
    std::vector<std::uint8_t> pending_;
    std::uint8_t data_ = 0, control_ = 0x0C;
    bool offline_ = false;
};

}  // namespace gtd::dos
