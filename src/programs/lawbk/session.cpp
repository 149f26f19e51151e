/*
 * Serves both the list of acts and the reader: it blanks and writes the text area, answers the
 * keys the two have in common and prints an act. A key is offered to the kit's standard tools
 * first and to the table here only if they leave it. Printing reads the act's file again piece by
 * piece, so it works from the list without the reader's buffer.
 */
#include "programs/lawbk/session.hpp"

#include <array>

#include "formats/scramble.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/print_stream.hpp"
#include "kit/tool_keys.hpp"
#include "platform/dos/file.hpp"

namespace gtd::tools::lawbk {

void clear_text_area(LawBook& s) {
    s.host.video().fill(kTextColumn, kTextRow, kTextRight, kTextRow + kTextRows - 1,
                        screen::Cell{' ', s.colour});
}

void show_line(LawBook& s, int row, const formats::LawLine& line) {
    s.host.video().put_chars(kTextColumn, row, line);
}

namespace {

using common::Step;
using common::Tool;
constexpr common::KeyAction<LawBook> kCommonKeys[] = {
    {key::F1, common::show_help<kHelpTopic>},
    {key::F5,
     [](LawBook& s) {
         // With a count of 0 there is no act for the current number to stand for.
         if (s.count > 0) print_act(s.host, s.current);
         return Step::go_on;
     }},
    {key::F8, common::start_tool<Tool::dos_shell>},
    {key::F9, common::start_tool<Tool::windows>},
};

// Each printed line starts five blanks in from the paper's edge.
constexpr std::size_t kPrintMargin = 5;

}  // namespace

common::Step run_common_key(LawBook& s, key::Code k) {
    if (common::run_tool_key(s.host, common::kStandardTools, k)) return Step::go_on;
    return common::act_on_key(kCommonKeys, s, k);
}

// A printer that goes off line mid-act ends the print as Esc does.
void print_act(Host& host, int act) {
    auto printer = common::PrintStream::to_port(host);
    if (!printer.ready()) return;
    printer.set_margin(kPrintMargin);
    dos::Files& files = host.dos().files;
    auto opened = dos::File::open(files, formats::law_file_path(act), dos::OpenMode::read);
    if (!opened.ok()) return;
    std::array<std::uint8_t, formats::kLawLineSize> piece;
    for (;;) {
        // The last piece may be shorter than a line, so only the bytes just read are descrambled
        // and printed.
        auto got = opened.value.read(piece);
        if (!got.ok() || got.value == 0) break;
        const auto line = std::span(piece).first(got.value);
        formats::descramble(line);
        if (printer.margin().put(line).failed()) break;
        if (common::poll_key_or_click(host) == key::Esc) break;
    }
    // Every way out of the loop comes here, Esc included.
    printer.form_feed();
    printer.submit();
}

}  // namespace gtd::tools::lawbk
