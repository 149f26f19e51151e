#include "platform/dos/printer_port.hpp"

namespace gtd::dos {

namespace {
// Bit 0 of the control port drives the strobe line (inverted): 0Dh raises it, 0Ch lowers it
// again, and the printer takes the data byte on that falling edge.
constexpr std::uint8_t kStrobe = 0x01;
}  // namespace

void PrinterPort::write_control(std::uint8_t v) {
    const bool falling = (control_ & kStrobe) != 0 && (v & kStrobe) == 0;
    control_ = v;
    if (falling && ready()) take(data_);
}

bool PrinterPort::put(std::uint8_t b) {
    if (!ready()) return false;
    data_ = b;
    control_ &= static_cast<std::uint8_t>(~kStrobe);
    return take(b);
}

bool PrinterPort::take(std::uint8_t b) {
    pending_.push_back(b);
    return pending_.size() < kRunMax || flush();
}

bool PrinterPort::flush() {
    if (pending_.empty()) return true;
    bool written = sink_.write(pending_);
    pending_.clear();
    return written;
}

}  // namespace gtd::dos
