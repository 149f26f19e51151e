// The table window: its size and place, what its rows show, paging, keys and clicks.
#include <gtest/gtest.h>

#include "programs/recedt/texts.hpp"
#include "recedt_fixture.hpp"

namespace gtd::test {
namespace {

using namespace tools::recedt;

// Records of `fields` with a one-letter text in every field.
std::vector<RecordTexts> filler(std::size_t fields, int count) {
    // Each field gets one letter, so window sizes come from the field widths and not from the
    // texts.
    std::vector<RecordTexts> out(static_cast<std::size_t>(count), RecordTexts(fields, "x"));
    // The first field runs upwards from 'a' and keeps the records in key order. At 30 records the
    // last one is 'a' + 29, still a plain printable character.
    for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(i)][0] = std::string(1, 'a' + i);
    return out;
}

// A row is one blank plus each field's width and one separator, and the frame adds two columns.
// Code and Name give 1 + 4 + 21 + 2 = 28, columns 26 to 53. Fields are taken from the left while
// the row stays within 77. The height is the records shown, at most 12, plus 4.
TEST_F(RecordEditor, WindowTakesTheFieldsThatFitAndAtMostTwelveRows) {
    struct Case {
        std::vector<FieldSpec> fields;
        int records;
        Rect window;
    } cases[] = {
        {kCodeAndName, 30, {26, 3, 53, 18}},
        {kCodeAndName, 12, {26, 3, 53, 18}},
        {kCodeAndName, 1, {26, 9, 53, 13}},
        {{{"A", 30}, {"B", 30}, {"C", 20}}, 5, {7, 7, 71, 15}},  // C would make the row 84 wide
        {{{"A", 37}, {"B", 38}}, 2, {19, 8, 59, 13}},            // with B the row is 78 wide
        {{{"A", 80}}, 1, {0, 9, 78, 13}},                        // too wide alone: cut to 75
    };
    for (const auto& c : cases) {
        EditorRun r;
        r.write_dictionary(c.fields, filler(c.fields.size(), c.records));
        // No key is queued, so the first opened window is the table as it stands at the start.
        r.run_until_waiting();
        ASSERT_FALSE(r.host.opened_windows.empty());
        EXPECT_EQ(r.host.opened_windows.front(), c.window)
            << c.fields.size() << " fields, " << c.records << " records";
    }
}

// Each column is as wide as its field, so a title is cut to that width after its leading blanks
// are dropped: "  Code" shows as "Cod" over a field of 3.
TEST_F(RecordEditor, HeadAndRowsShowTitlesRuleAndFields) {
    write_dictionary({{"  Code", 3}, {"Name of it", 4}}, {{"R01", "Abcd"}, {"R02", "Efgh"}});
    write_description({ascii("Test dictionary"), {}, {}});
    run_until_waiting();
    // 1 + 4 + 5 = 10 wide: the window is 12 columns from column 34, rows 8-13.
    EXPECT_EQ(host.opened_windows.front(), (Rect{34, 8, 45, 13}));
    EXPECT_EQ(row(9, 35, 10), " Cod\xB3Name\xB3") << "titles without leading blanks, cut";
    // The rule has a crossing under each separator of the title row, at the same columns.
    EXPECT_EQ(row(10, 35, 10), "\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC5");
    // The literal is split after \xB3 because a hex escape goes on as long as hex digits follow,
    // and the A, b, c and d of the next text are such digits.
    EXPECT_EQ(row(11, 35, 10),
              " R01\xB3"
              "Abcd\xB3");
    EXPECT_EQ(row(12, 35, 10),
              " R02\xB3"
              "Efgh\xB3");
    // Attributes are asked for by column and then row, the other way round from row(), which takes
    // the row first.
    EXPECT_EQ(host.attribute(36, 9), kColumnTitle);
    EXPECT_EQ(host.attribute(39, 9), kFrame);
    EXPECT_EQ(host.attribute(36, 11), kInput) << "the current row";
    EXPECT_EQ(host.attribute(36, 12), kFrame);
    EXPECT_EQ(host.titles, std::vector<Bytes>{ascii("Test dictionary")});
    // Key numbers count from one and the label array from zero.
    for (const auto& label : kTableLabels)
        EXPECT_EQ(host.key_labels[label.key_number - 1], label.text) << label.key_number;
}

// A page is 12 rows, and paging makes the top row current. With 30 records the top goes from R01
// to R13 and then stops at R19, so that the last 12 rows stay filled; PgUp from there gives R07.
// Twelve times Down reaches R13 and scrolls by a single row.
TEST_F(RecordEditor, ArrowsAndPagesMoveTheRowsAndTheCurrentOne) {
    struct Case {
        int records;
        std::vector<key::Code> keys;
        std::string top, bottom, current;
    } cases[] = {
        {12, {key::PgDn}, "R01", "R12", "R01"},  // all fit: PgDn does nothing
        {30, {key::PgDn}, "R13", "R24", "R13"},
        {30, {key::PgDn, key::PgDn}, "R19", "R30", "R19"},
        {30, {key::PgDn, key::PgDn, key::PgDn}, "R19", "R30", "R19"},
        {30, {key::PgDn, key::PgDn, key::PgUp}, "R07", "R18", "R07"},
        {30, {key::PgDn, key::PgUp, key::PgUp}, "R01", "R12", "R01"},
        {30, std::vector<key::Code>(12, key::Down), "R02", "R13", "R13"},
        {30, {key::Down, key::Up, key::Up}, "R01", "R12", "R01"},
        {3, std::vector<key::Code>(5, key::Down), "R01", "R03", "R03"},
    };
    for (const auto& c : cases) {
        EditorRun r;
        r.write_dictionary(kCodeAndName, numbered_records(c.records));
        for (auto k : c.keys) r.host.queue_key(k);
        r.run_until_waiting();
        const Rect w = r.host.opened_windows.front();
        // Two title rows follow the top frame, so records begin three rows below it and end just
        // above the bottom frame.
        const int first_row = w.top + 3, last_row = w.bottom - 1;
        SCOPED_TRACE(testing::Message() << c.records << " records, " << c.keys.size() << " keys");
        EXPECT_EQ(r.row(first_row, 28, 3), c.top);
        EXPECT_EQ(r.row(last_row, 28, 3), c.bottom);
        EXPECT_EQ(r.current_code(w), c.current);
    }
}

// The window spans columns 26 to 53 and rows 3 to 18, with R01 on row 6, so a click on row 8 picks
// R03. A second click there works like Enter. The ends of the right frame page, while the head,
// the left frame and the screen outside the window do nothing.
TEST_F(RecordEditor, ClicksPickRowsPageAndStandForKeys) {
    struct Case {
        std::string what;
        std::vector<std::pair<int, int>> clicks;  // column, row
        std::string top, current;
        std::size_t record_windows;
    } cases[] = {
        {"a record row becomes current", {{40, 8}}, "R01", "R03", 0},
        {"a click on the current row opens it", {{40, 8}, {40, 8}}, "R01", "R03", 1},
        {"right frame, bottom row: PgDn", {{53, 18}}, "R13", "R13", 0},
        {"right frame, top row: PgUp", {{53, 18}, {53, 3}}, "R01", "R01", 0},
        {"the head and the frame pick nothing", {{40, 4}, {26, 8}, {0, 0}}, "R01", "R01", 0},
    };
    for (const auto& c : cases) {
        EditorRun r;
        r.write_dictionary(kCodeAndName, numbered_records(30));
        for (auto [column, row] : c.clicks) r.host.queue_click(column, row);
        r.run_until_waiting();
        SCOPED_TRACE(c.what);
        const Rect w = r.host.opened_windows.front();
        EXPECT_EQ(r.row(w.top + 3, 28, 3), c.top);
        // An opened record window waits in its first field, so the number of field edits equals
        // the number of windows opened.
        EXPECT_EQ(r.host.field_edits.size(), c.record_windows);
        // The current row is read from the screen only while no record window is open over the
        // table.
        if (c.record_windows == 0) {
            EXPECT_EQ(r.current_code(w), c.current);
        }
    }
}

// Row 24 is the key bar, ten labels of 8 columns: column 60 falls on label 8 and column 3 on label
// 1. The refused deletion leaves nothing to save, so the right button ends the run without a save
// question.
TEST_F(RecordEditor, RightButtonLeavesAndKeyBarClicksAreKeys) {
    write_dictionary(kCodeAndName, numbered_records(3));
    // Taken before the run, to show that neither the refused deletion nor leaving writes to the
    // file.
    const Bytes before = host.temp_root().read(kPath);
    host.queue_click(60, 24);  // label 8: delete, answered no
    host.queue_answer(answer::no);
    host.queue_click(3, 24);  // label 1: help
    host.queue_click(40, 10, mouse_button::right);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.questions,
              std::vector<Bytes>{Bytes(kDeleteQuestion.begin(), kDeleteQuestion.end())});
    EXPECT_EQ(host.help_topics.size(), 1u);
    EXPECT_EQ(host.temp_root().read(kPath), before) << "nothing changed, nothing written";
}

// The three keys are taken in turn while the table stays open, and each tool is recorded in the
// order it was called.
TEST_F(RecordEditor, HelpTypewriterAndCalculator) {
    write_dictionary(kCodeAndName, numbered_records(2));
    host.queue_keys({key::F1, key::F2, key::F5});
    run_until_waiting();
    ASSERT_EQ(host.help_topics.size(), 1u);
    // The help topic is the dictionary's file name without folder and extension, padded with
    // blanks to 12 characters.
    EXPECT_EQ(std::string(host.help_topics[0].begin(), host.help_topics[0].end()), "test        ");
    EXPECT_EQ(host.tools, (std::vector<std::string>{"typewriter", "calculator"}));
}

}  // namespace
}  // namespace gtd::test
