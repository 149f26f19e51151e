/*
 * Takes printer bytes down one of two roads fixed when the stream is made: at once to the DOS
 * port, or into a job that submit() hands to the host's spooler. All output passes through the
 * span form of put(), so the choice of road and the failure check sit in one place. Once failed_
 * is set nothing here clears it, so a chain of calls can run to its end and be checked once.
 */
#include "kit/print_stream.hpp"

#include <algorithm>
#include <array>

namespace gtd::common {

namespace {
constexpr std::size_t kSpoolNameSize = 100;  // the file name field of host function 38h
}  // namespace

PrinterBlock read_printer_block(Host& host) {
    const MutableBytes block = host.printer_block();
    return PrinterBlock{block.empty() ? std::uint8_t{0} : block[0]};
}

PrintStream::PrintStream(Host& host, Road road, std::uint16_t document)
    : host_(&host), road_(road), document_(document), printer_(read_printer_block(host)) {}

bool PrintStream::ready() const {
    return road_ == Road::spooler || host_->dos().port.ready();
}

PrintStream& PrintStream::put(ByteSpan bytes) {
    if (failed_) return *this;
    if (road_ == Road::spooler) {
        job_.insert(job_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    dos::PrinterPort& port = host_->dos().port;
    for (std::uint8_t b : bytes)
        if (!port.put(b)) {
            // The bytes before the refused one have already gone to the port and are not taken
            // back.
            failed_ = true;
            break;
        }
    return *this;
}

PrintStream& PrintStream::put(std::uint8_t b) {
    // The span covers the by-value parameter, which is enough because the bytes are copied or sent
    // before the call returns.
    return put(ByteSpan(&b, 1));
}

PrintStream& PrintStream::margin() {
    for (std::size_t i = 0; i < margin_; ++i) put(std::uint8_t{' '});
    return *this;
}

PrintStream& PrintStream::line_end() {
    constexpr std::array<std::uint8_t, 2> kLineEnd = {0x0D, 0x0A};
    return put(kLineEnd);
}

PrintStream& PrintStream::line(ByteSpan text) {
    return margin().put(text).line_end();
}

PrintStream& PrintStream::form_feed() {
    return put(printer_code::form_feed);
}

PrintStream& PrintStream::begin_pitch(Pitch pitch) {
    using namespace printer_code;
    if (pitch == Pitch::condensed) return put(condensed);
    // Elite takes two bytes, ESC M, and is undone by ESC P; pica sends nothing at either end.
    if (pitch == Pitch::elite) return put(escape).put(elite);
    return *this;
}

PrintStream& PrintStream::end_pitch(Pitch pitch) {
    using namespace printer_code;
    if (pitch == Pitch::condensed) return put(condensed_off);
    if (pitch == Pitch::elite) return put(escape).put(pica);
    return *this;
}

PrintStream& PrintStream::line_spacing(std::uint8_t units) {
    if (printer_.laser()) return *this;
    return put(printer_code::escape).put(printer_code::line_spacing).put(units);
}

bool PrintStream::submit() {
    // What the port took before it failed still reaches the printer, as it would on paper.
    if (road_ == Road::port) {
        // Flushed even when the stream has already failed, so this must come before the result is
        // looked at.
        if (!host_->dos().port.flush()) failed_ = true;
        return !failed_;
    }
    if (failed_) return false;
    // Nothing gathered counts as success without a call to the host, which lets submit_file() work
    // on a fresh stream.
    if (job_.empty()) return true;
    failed_ = host_->spool_bytes(job_, document_) != 0;
    // Emptied whether or not the spooler took the job, so the same bytes are not offered twice.
    job_.clear();
    return !failed_;
}

bool PrintStream::submit_file(std::string_view dos_path) {
    if (road_ != Road::spooler || !submit()) return false;
    MutableBytes exchange = host_->exchange();
    // A name has at most 99 characters, which leaves a zero after it in the 100-byte field. A
    // refusal here returns false without setting failed_.
    if (exchange.size() < kSpoolNameSize || dos_path.size() >= kSpoolNameSize) return false;
    // Clears the whole field first, so no tail of earlier exchange data follows a shorter name.
    std::fill_n(exchange.begin(), kSpoolNameSize, std::uint8_t{0});
    std::copy(dos_path.begin(), dos_path.end(), exchange.begin());
    failed_ = host_->spool_file(document_) != 0;
    return !failed_;
}

}  // namespace gtd::common
