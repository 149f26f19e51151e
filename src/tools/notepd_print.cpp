#include "tools/notepd_print.hpp"

#include <array>
#include <cstdint>
#include <span>

namespace gtd::tools::notepd {

namespace {

constexpr std::size_t kIndent = 10;
constexpr std::array<std::uint8_t, 2> kLineEnd = {0x0D, 0x0A};
constexpr std::uint8_t kFormFeed = 0x0C;

bool send(dos::PrinterPort& port, std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes)
        if (!port.put(b)) return false;
    return true;
}

bool send_line(dos::PrinterPort& port, std::span<const std::uint8_t> line) {
    std::array<std::uint8_t, kIndent> indent;
    indent.fill(' ');
    return send(port, indent) && send(port, line) && send(port, kLineEnd);
}

}  // namespace

void print_page(dos::PrinterPort& port, const formats::NotepadPage& page) {
    if (!port.ready()) return;
    const std::span<const std::uint8_t> text(page);
    bool printing = true;
    for (std::size_t line = 0; printing && line < formats::kNotepadLines; ++line)
        printing = send_line(
            port, text.subspan(line * formats::kNotepadLineWidth, formats::kNotepadLineWidth));
    if (printing) port.put(kFormFeed);
    port.flush();
}

}  // namespace gtd::tools::notepd
