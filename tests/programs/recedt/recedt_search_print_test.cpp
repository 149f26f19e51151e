// F7 search over the live records and F6 print to the printer port.
#include <gtest/gtest.h>

#include "programs/recedt/texts.hpp"
#include "recedt_fixture.hpp"

namespace gtd::test {
namespace {

using namespace tools::recedt;

// The records count from zero here, so entry 6 is R07 and entry 11 is R12. The Ukrainian name is
// stored in code page bytes, to test case folding beyond ASCII.
std::vector<RecordTexts> thirty_with_names() {
    auto records = numbered_records(30);
    records[6][1] = "Lima";
    const auto kyiv = "Київ"_cp;
    records[11][1] = std::string(kyiv.begin(), kyiv.end());
    return records;
}

// The search runs over the joined text of a record, so "07li" matches R07 followed by Lima. A hit
// becomes the current record and the top row where enough records follow it. With 30 records and
// 12 rows the last possible top is R19, so R28 and R30 are shown lower down.
TEST_F(RecordEditor, SearchFindsTextAcrossFieldsCaseBlind) {
    const auto kyiv_capitals = "КИЇВ"_cp;
    struct Case {
        std::optional<std::string> text;  // nullopt: the box is cancelled
        std::string top, current;
    } cases[] = {
        {"07li", "R07", "R07"},  // the end of the code and the start of the name
        {std::string(kyiv_capitals.begin(), kyiv_capitals.end()), "R12", "R12"},
        {"r28", "R19", "R28"},  // too near the end for the top row: the last rows show
        {"name 3", "R19", "R30"},
        {"nowhere", "R01", "R01"},
        {std::nullopt, "R01", "R01"},
    };
    for (const auto& c : cases) {
        EditorRun r;
        r.write_dictionary(kCodeAndName, thirty_with_names());
        r.host.queue_key(key::F7);
        // Text and cancel both go through the input box; a cancelled box leaves the table on its
        // first record, as a search without a hit does.
        r.host.queue_input(c.text ? std::optional<Bytes>(ascii(*c.text)) : std::nullopt);
        r.run_until_waiting();
        SCOPED_TRACE(c.text.value_or("cancelled"));
        const Rect w = r.host.opened_windows.front();
        EXPECT_EQ(r.row(w.top + 3, 28, 3), c.top);
        EXPECT_EQ(r.current_code(w), c.current);
    }
}

// Both R02 and R04 hold the text. R02 is deleted before the run, so the search has to go past the
// first match in the file.
TEST_F(RecordEditor, SearchPassesOverDeletedRecords) {
    auto records = numbered_records(5);
    records[1][1] = "needle";
    records[3][1] = "needle";
    write_dictionary(kCodeAndName, records);
    delete_records({2});
    host.queue_key(key::F7);
    host.queue_input(ascii("NEEDLE"));
    run_until_waiting();
    EXPECT_EQ(current_code(host.opened_windows.front()), "R04");
}

// One printed line: the code padded to 3, a blank name of the given width, then carriage return
// and line feed.
Bytes line_of(std::string_view code, std::size_t width) {
    Bytes line = ascii(padded(std::string(code), 3) + padded("", width));
    line.push_back(0x0D);
    line.push_back(0x0A);
    return line;
}

// The record length decides the pitch. Up to 17 + 3 and 73 + 3 = 76 characters no code is sent; 77
// to 90 take the first pair of codes, and 91 takes the second.
TEST_F(RecordEditor, PrintSetsThePitchByRecordLengthAndSkipsDeletedRecords) {
    struct Case {
        std::uint16_t name_width;  // the record is 3 longer
        Bytes before, after;
    } cases[] = {
        {17, {}, {}},
        {73, {}, {}},
        {74, {0x1B, 'M'}, {0x1B, 'P'}},
        {87, {0x1B, 'M'}, {0x1B, 'P'}},
        {88, {0x0F}, {0x12}},
    };
    for (const auto& c : cases) {
        EditorRun r;
        r.write_dictionary({{"Code", 3}, {"Name", c.name_width}},
                           {{"A", ""}, {"B", ""}, {"C", ""}});
        r.delete_records({2});
        r.host.queue_key(key::F6);
        r.run_until_waiting();
        // The order on paper is the pitch code, the live records, the code that ends the pitch,
        // and the form feed last.
        Bytes expected = c.before;
        // B is record 2 and was deleted before the run, so only A and C are printed.
        for (auto code : {"A", "C"}) {
            const Bytes line = line_of(code, c.name_width);
            expected.insert(expected.end(), line.begin(), line.end());
        }
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        expected.push_back(0x0C);
        EXPECT_EQ(r.host.printer.printed, expected) << "record length " << c.name_width + 3;
        EXPECT_EQ(r.host.text_windows,
                  std::vector<Bytes>{Bytes(kPrinting.begin(), kPrinting.end())});
    }
}

// Esc is noticed after a line has been printed, so A is complete and B is not begun. The form feed
// is still sent, and the page comes out.
TEST_F(RecordEditor, EscStopsThePrintAndABusyPrinterPrintsNothing) {
    write_dictionary({{"Code", 3}, {"Name", 17}}, {{"A", ""}, {"B", ""}, {"C", ""}});
    host.queue_keys({key::F6, key::Esc});
    run_until_waiting();
    Bytes expected = line_of("A", 17);
    expected.push_back(0x0C);
    EXPECT_EQ(host.printer.printed, expected);

    EditorRun offline;
    offline.write_dictionary({{"Code", 3}, {"Name", 17}}, {{"A", ""}});
    // With the printer offline nothing is sent and the printing window is not even opened.
    offline.host.dos().port.set_offline(true);
    offline.host.queue_key(key::F6);
    offline.run_until_waiting();
    EXPECT_TRUE(offline.host.printer.printed.empty());
    EXPECT_TRUE(offline.host.text_windows.empty());
}

}  // namespace
}  // namespace gtd::test
