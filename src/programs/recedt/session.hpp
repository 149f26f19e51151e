#pragma once
// The state of one run of the record editor, shared by its table window, record windows,
// search, print and save, and the operations each of them offers.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/dictionary.hpp"
#include "hostapi/host.hpp"
#include "programs/recedt/table.hpp"

namespace gtd::tools::recedt {

struct Colours {
    std::uint8_t input = 0, frame = 0, field_title = 0, column_title = 0;
};

// Where the table window stands: the record in its top row and the current one (positions in
// the record table).
struct TableView {
    std::size_t first = 0, current = 0;
};

struct DictionaryEditor {
    DictionaryEditor(Host& h, formats::DictionaryFile f, formats::DictionaryDescription d,
                     std::array<std::uint8_t, 12> topic);

    const formats::DictionaryHeader& header() const { return file.header(); }
    // The table made again from the live records of the file, sorted when asked (with the
    // wait message); false when it does not fit in memory (said to the operator) or the file
    // cannot be read.
    bool rebuild_table(bool sorted);
    // The table sorted, with the wait message.
    void sort_table();

    Host& host;
    formats::DictionaryFile file;
    formats::DictionaryDescription description;
    std::array<std::uint8_t, 12> help_topic;
    Colours colours;
    RecordTable table;
    TableView view;
    bool changed = false;
    std::vector<std::uint8_t> last_record;  // data appended last in this run, blanks at start
};

// A wait message (host function 0Fh), left open until the caller closes it.
void open_wait_message(Host& host, ByteSpan text, const Colours& colours);

// --- record windows: true unless the table could not be rebuilt (the run must end)
bool new_record(DictionaryEditor& session);
bool change_record(DictionaryEditor& session, std::size_t position);

// --- F7: the first live record in file order holding the search text becomes current
void search_records(DictionaryEditor& session);

// --- print of the live records to the printer port
void print_records(DictionaryEditor& session);

// --- leaving: nullopt when the operator goes back to the table, else the exit code
std::optional<int> leave(DictionaryEditor& session);
int save(DictionaryEditor& session);

}  // namespace gtd::tools::recedt
