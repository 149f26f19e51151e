/*
 * Renews the record table of one editing run from the live records of its file. A rebuild reads
 * the records, fills the table and may then sort it; a sort on its own leaves the slots' contents
 * as they are. The wait window stays open just while the host sorts.
 */
#include "programs/recedt/session.hpp"

#include "programs/recedt/texts.hpp"

namespace gtd::tools::recedt {

// Members are initialised in declaration order, so `file` is already in place when `last_record`
// takes its length from the header.
DictionaryEditor::DictionaryEditor(Host& h, formats::DictionaryFile f,
                                   formats::DictionaryDescription d,
                                   std::array<std::uint8_t, 12> topic)
    : host(h),
      file(std::move(f)),
      description(std::move(d)),
      help_topic(topic),
      colours{h.colour(kColourGroup, colour_index::input),
              h.colour(kColourGroup, colour_index::frame),
              h.colour(kColourGroup, colour_index::field_title),
              h.colour(kColourGroup, colour_index::column_title)},
      table(h.dos().arena),
      last_record(file.header().record_length, ' ') {}

bool DictionaryEditor::rebuild_table(bool sorted) {
    const auto records = file.live_record_set();
    if (!records) return false;
    if (!table.fill(header(), records->records())) {
        host.message(kNoTableMemory);
        return false;
    }
    if (sorted) sort_table();
    return true;
}

void DictionaryEditor::sort_table() {
    open_wait_message(host, kSorting, colours);
    table.sort(host);
    host.close_window();
}

void open_wait_message(Host& host, ByteSpan text, const Colours& colours) {
    host.text_window(text, colours.frame);
}

}  // namespace gtd::tools::recedt
