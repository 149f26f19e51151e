#include "tools/lawbk_session.hpp"

#include <array>

#include "common/print_stream.hpp"
#include "formats/scramble.hpp"

namespace gtd::tools::lawbk {

void clear_text_area(Session& s) {
    s.host.video().fill(kTextColumn, kTextRow, kTextRight, kTextRow + kTextRows - 1,
                        screen::Cell{' ', s.colour});
}

void show_line(Session& s, int row, const formats::LawLine& line) {
    s.host.video().put_chars(kTextColumn, row, line);
}

namespace {

struct CommonKey {
    key::Code key;
    void (*run)(Session&);
};
constexpr CommonKey kCommonKeys[] = {
    {key::F1, [](Session& s) { s.host.help(kHelpTopic); }},
    {key::F2, [](Session& s) { s.host.typewriter(); }},
    {key::F3, [](Session& s) { s.host.calendar(); }},
    {key::F4, [](Session& s) { s.host.calculator(); }},
    {key::F5,
     [](Session& s) {
         if (s.count > 0) print_act(s.host, s.current);
     }},
    {key::F8, [](Session& s) { s.host.dos_shell(); }},
    {key::F9, [](Session& s) { s.host.windows(); }},
};

// Each printed line starts five blanks in from the paper's edge.
constexpr std::size_t kPrintMargin = 5;

}  // namespace

bool run_common_key(Session& s, key::Code k) {
    for (const CommonKey& common : kCommonKeys)
        if (common.key == k) {
            common.run(s);
            return true;
        }
    return false;
}

// A printer that goes off line mid-act ends the print as Esc does.
void print_act(Host& host, int act) {
    auto printer = common::PrintStream::to_port(host);
    // Checked before the file is opened, so this return leaves no handle behind.
    if (!printer.ready()) return;
    printer.set_margin(kPrintMargin);
    dos::Files& files = host.dos().files;
    auto opened = files.open(formats::law_file_path(act), dos::OpenMode::read);
    if (!opened.ok()) return;
    std::array<std::uint8_t, formats::kLawLineSize> piece;
    for (;;) {
        auto got = files.read(opened.value, piece);
        if (!got.ok() || got.value == 0) break;
        const auto line = std::span(piece).first(got.value);
        // Descrambled piece by piece, while the reader does the whole text at once; the two agree
        // only if formats::descramble does not depend on position.
        formats::descramble(line);
        if (printer.margin().put(line).failed()) break;
        if (host.read_key(false) == key::Esc) break;
    }
    printer.form_feed();
    printer.submit();
    files.close(opened.value);
}

}  // namespace gtd::tools::lawbk
