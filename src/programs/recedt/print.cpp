// F6: the live records in file order to the printer port, one line of the record's data each,
// in a pitch that fits the record length.
#include <array>

#include "kit/mouse_policy.hpp"
#include "kit/print_stream.hpp"
#include "programs/recedt/session.hpp"
#include "programs/recedt/texts.hpp"

namespace gtd::tools::recedt {

namespace {

struct PitchRule {
    std::size_t longer_than;  // record lengths above this take it
    common::Pitch pitch;
};
// Longest records first; records below 77 characters print in the printer's own pitch.
constexpr std::array<PitchRule, 2> kPitches = {{
    {90, common::Pitch::condensed},
    {76, common::Pitch::elite},
}};

common::Pitch pitch_for(std::size_t record_length) {
    for (const PitchRule& rule : kPitches)
        if (record_length > rule.longer_than) return rule.pitch;
    return common::Pitch::pica;
}

}  // namespace

void print_records(DictionaryEditor& s) {
    auto printer = common::PrintStream::to_port(s.host);
    if (!printer.ready()) return;
    open_wait_message(s.host, kPrinting, s.colours);
    const common::Pitch pitch = pitch_for(s.header().record_length);
    printer.begin_pitch(pitch);
    if (const auto records = s.file.live_records()) {
        for (const auto& record : *records) {
            if (printer.failed()) break;
            printer.put(ByteSpan(record.bytes).subspan(1)).line_end();
            if (common::poll_key_or_click(s.host) == key::Esc) break;
        }
    }
    printer.end_pitch(pitch).form_feed();
    printer.submit();
    s.host.close_window();
}

}  // namespace gtd::tools::recedt
