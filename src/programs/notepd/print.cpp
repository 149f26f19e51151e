/*
 * Sends the notebook's page to the printer port, cutting the flat text into lines of fixed width.
 */
#include "programs/notepd/print.hpp"

#include <span>

#include "kit/print_stream.hpp"

namespace gtd::tools::notepd {

namespace {
constexpr std::size_t kIndent = 10;
}  // namespace

void print_page(Host& host, const formats::NotepadPage& page) {
    auto printer = common::PrintStream::to_port(host);
    if (!printer.ready()) return;
    printer.set_margin(kIndent);
    const std::span<const std::uint8_t> text(page);
    // Line n starts at byte n * kNotepadLineWidth; the printer's state is checked before each
    // line.
    for (std::size_t line = 0; !printer.failed() && line < formats::kNotepadLines; ++line)
        printer.line(text.subspan(line * formats::kNotepadLineWidth, formats::kNotepadLineWidth));
    printer.form_feed();
    printer.submit();
}

}  // namespace gtd::tools::notepd
