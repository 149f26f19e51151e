// The record windows: new and changed records, their keys, F5 repeat and F2 choice.
#include <gtest/gtest.h>

#include "programs/recedt/texts.hpp"
#include "recedt_fixture.hpp"

namespace gtd::test {
namespace {

using namespace tools::recedt;

// Field widths 3 and 20 make a record of 23 characters. The window sizes, the blank record and the
// append counter step in the tests below all rest on these widths.
const std::vector<FieldSpec> kShortAndLong = {{"Code", 3}, {"Long name", 20}};
// The codes are in key order and leave gaps, so R01, R03 and R05 each have a place before or
// between the stored ones.
const std::vector<RecordTexts> kEvenRecords = {{"R02", "Two"}, {"R04", "Four"}, {"R06", "Six"}};

// Gives a record as the file's text list holds it: both fields padded with blanks to their full
// widths and joined with no separator, 23 characters in all.
std::string record(std::string_view code, std::string_view name) {
    return padded(std::string(code), 3) + padded(std::string(name), 20);
}

// Copies a fixed-size label into Bytes so that it compares with the labels taken from the host.
Bytes label(const common::KeyLabelText& l) {
    return {l.begin(), l.end()};
}

// One script opens both kinds of record window. Ins opens a new record, Down ends its first field
// and Esc its second; Enter then opens the current record for change and the last Esc ends its
// first field. That makes three field edits, two in the new record and one in the change.
TEST_F(RecordEditor, RecordWindowLayoutAndLabels) {
    write_dictionary(kShortAndLong, kEvenRecords);
    std::vector<std::array<std::array<std::uint8_t, 6>, 10>> labels_seen;
    // The hook only copies the key labels in force when a field edit begins. It returns no ending
    // of its own, so the queued keys still drive the edits.
    host.on_edit_field = [&](const FieldEdit&) -> std::optional<FieldEditEnd> {
        labels_seen.push_back(host.key_labels);
        return std::nullopt;
    };
    host.queue_keys({key::Ins, key::Down, key::Esc, key::Enter, key::Esc});
    run_until_waiting();
    // 9 + 20 + 4 columns, 2 fields + 2 rows, centred on the screen.
    ASSERT_GE(host.opened_windows.size(), 2u);
    // Columns 23 to 55 are 33 wide, where 9 is the length of the longest title, "Long name", and
    // rows 10 to 13 are 4 high.
    EXPECT_EQ(host.opened_windows[1], (Rect{23, 10, 55, 13}));
    ASSERT_EQ(host.field_edits.size(), 3u);
    // The field text starts one column after the titles: left edge 23, one for the frame, 9 for
    // the title and one blank give 34.
    EXPECT_EQ(host.field_edits[0].column, 34);
    EXPECT_EQ(host.field_edits[0].row, 11);
    EXPECT_EQ(host.field_edits[0].width, 3);
    EXPECT_EQ(host.field_edits[1].row, 12);
    EXPECT_EQ(host.field_edits[1].width, 20);
    // The same title is expected twice, once for the new record and once for the change.
    EXPECT_EQ(std::count(host.titles.begin(), host.titles.end(),
                         Bytes(kRecordWindowTitle.begin(), kRecordWindowTitle.end())),
              2);

    const Bytes blank(6, ' ');
    const auto& fresh = labels_seen[0];
    // Entries 0 and 1 come from the two fields of the new record, so the change window is entry 2.
    const auto& change = labels_seen[2];
    EXPECT_EQ(Bytes(fresh[1].begin(), fresh[1].end()), label("Выбор "_cp));
    EXPECT_EQ(Bytes(fresh[4].begin(), fresh[4].end()), label(kRepeatLabel.text));
    EXPECT_EQ(Bytes(fresh[8].begin(), fresh[8].end()), label("Сохран"_cp));
    EXPECT_EQ(Bytes(fresh[9].begin(), fresh[9].end()), label("Выход "_cp));
    // Label arrays count from zero, so entry 0 is F1, which has no label in the record window.
    EXPECT_EQ(Bytes(fresh[0].begin(), fresh[0].end()), blank);
    EXPECT_EQ(Bytes(change[4].begin(), change[4].end()), blank) << "no repeat when changing";
    EXPECT_EQ(host.key_labels[0], kTableLabels[0].text) << "the table's labels come back";
}

// Enter opens the form, and each later key or click ends one field edit and decides the row of the
// next. Up on the first field stays on row 11; Down and Enter on the last stay on row 12; Up goes
// back to row 11. The first click moves to row 12, the second acts there as F2, and Esc ends the
// eighth edit.
TEST_F(RecordEditor, FieldMovesStopAtTheEndsAndClicksPickFields) {
    write_dictionary(kShortAndLong, kEvenRecords);
    host.queue_keys({key::Enter, key::Up, key::Down, key::Down, key::Enter, key::Up});
    host.queue_click(40, 12);  // the second field's row
    host.queue_click(40, 12);  // again: F2 on a plain field
    host.queue_key(key::Esc);
    run_until_waiting();
    std::vector<int> rows;
    for (const auto& e : host.field_edits) rows.push_back(e.row);
    EXPECT_EQ(rows, (std::vector<int>{11, 11, 12, 12, 12, 11, 12, 12}));
    EXPECT_FALSE(host.field_edits[2].resume) << "a new field starts afresh";
    EXPECT_TRUE(host.field_edits[3].resume) << "the same field goes on where it stopped";
    // Only the second click asks for a choice, so exactly one message is expected.
    EXPECT_EQ(host.messages, std::vector<Bytes>{Bytes(kNoHint.begin(), kNoHint.end())});
}

// F9 in the form appends the record to the file at once, while the table shows it in key order.
// The file and the table therefore hold the same records in different orders until the table is
// saved.
TEST_F(RecordEditor, NewRecordIsAppendedAndSortedIntoTheTable) {
    write_dictionary(kShortAndLong, kEvenRecords);
    host.queue_key(key::Ins);
    host.queue_edit({ascii("R03"), key::Down});
    host.queue_edit({ascii("Three"), key::F9});
    run_until_waiting();
    // The table window is opened again after the append, so the last opened window has the new
    // size, not the first.
    const Rect table = host.opened_windows.back();
    // Four records plus two frame rows, the titles and the rule make 8 rows, so bottom minus top
    // is 7.
    EXPECT_EQ(table.bottom - table.top, 7) << "the window grew by a row";
    // Records start three rows below the top edge. Row 4 is the second record, which puts R03
    // between R02 and R04.
    EXPECT_EQ(row(table.top + 4, table.left + 2, 3), "R03");
    auto file = stored();
    // In the file the new record is still last, because nothing has been sorted there yet.
    EXPECT_EQ(file.texts().back(), record("R03", "Three"));
    EXPECT_EQ(file.header.live_count, 4u);
}

// Answering no skips only the sorting and compaction. The append itself was written when the form
// closed, so R01 stays in the file, behind R06.
TEST_F(RecordEditor, NoToTheSaveQuestionKeepsAppendsAtTheEnd) {
    write_dictionary(kShortAndLong, kEvenRecords);
    // The counter is read before the run because the test checks its growth, not its absolute
    // value.
    const std::uint32_t counter = stored().header.append_counter;
    host.queue_key(key::Ins);
    host.queue_edit({ascii("R01"), key::Down});
    host.queue_edit({ascii("One"), key::F9});
    host.queue_key(key::Esc);
    host.queue_answer(answer::no);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.questions,
              std::vector<Bytes>{Bytes(kSaveQuestion.begin(), kSaveQuestion.end())});
    auto file = stored();
    EXPECT_EQ(file.texts(), (std::vector<std::string>{record("R02", "Two"), record("R04", "Four"),
                                                      record("R06", "Six"), record("R01", "One")}));
    // One append adds 24: the 23 characters of the fields and the marker byte in front of them.
    EXPECT_EQ(file.header.append_counter, counter + 24);
    // No temporary file may be left beside the dictionary after leaving without saving.
    EXPECT_FALSE(host.temp_root().exists("dat\\test.$$$"));
}

// Memory for a table of three records and no more: the fourth record is appended to the file,
// then the editor says the table no longer fits and ends; the record stays in the file.
TEST_F(RecordEditor, AnAppendThatOutgrowsMemoryIsKeptAndNamed) {
    write_dictionary(kShortAndLong, kEvenRecords);
    auto& arena = host.dos().arena;
    std::uint16_t largest = 0;
    // A request for 0xFFFF has to fail; the failure reports the largest free block, from which the
    // next line works out how much to take.
    ASSERT_FALSE(arena.allocate(0xFFFF, &largest).ok());
    ASSERT_TRUE(arena.allocate(static_cast<std::uint16_t>(largest - 4)).ok());  // 3 + header
    host.queue_key(key::Ins);
    host.queue_edit({ascii("R03"), key::Down});
    host.queue_edit({ascii("Three"), key::F9});
    // The run ends with 1 although the record was stored, so the exit code alone does not tell
    // that the append was lost.
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(host.messages,
              std::vector<Bytes>{Bytes(kNoTableMemory.begin(), kNoTableMemory.end())});
    auto file = stored();
    EXPECT_EQ(file.header.live_count, 4u);
    EXPECT_EQ(file.texts().back(), record("R03", "Three"));
}

// F5 repeats the record appended last in this run: blank in the first window.
TEST_F(RecordEditor, RepeatFillsTheFormWithTheLastAppendedRecord) {
    write_dictionary(kShortAndLong, kEvenRecords);
    // Table keys and the edits of the record windows are scripted apart, each in its order.
    host.queue_keys({key::Ins, key::Ins, key::Ins, key::Down, key::Enter, key::Esc});
    host.queue_edit({ascii("R09"), key::F5});  // typed, then replaced by the blank record
    // An edit without text leaves the field as it stands, so F9 stores what F5 put into the form.
    host.queue_edit({std::nullopt, key::F9});
    host.queue_edit({ascii("R10"), key::Down});
    host.queue_edit({ascii("Ten"), key::F9});
    host.queue_edit({std::nullopt, key::F5});
    host.queue_edit({std::nullopt, key::F9});
    // The blank record sorts before the codes, so Down from the top row reaches R02. Its code
    // becomes X and its name stays Two, which shows that F5 did not bring in R10.
    host.queue_edit({ascii("X"), key::F5});  // changing R02: F5 does nothing there
    host.queue_edit({std::nullopt, key::F9});
    host.queue_answer(answer::no);
    EXPECT_EQ(run(), 0);
    const auto texts = stored().texts();
    // Three stored records and three appended ones; the change of R02 adds none.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], record("X", "Two"));
    // The blank record keeps its full 23 characters and is a live record like the others.
    EXPECT_EQ(texts[3], std::string(23, ' '));
    EXPECT_EQ(texts[4], record("R10", "Ten"));
    EXPECT_EQ(texts[5], record("R10", "Ten"));
}

// Down and F4 change the name of R04, and F9 writes it over the old record. Esc then drops the new
// R05, and F10 drops the change to R00. The file keeps three records in their old places.
TEST_F(RecordEditor, ChangeRewritesInPlaceAndEscWritesNothing) {
    write_dictionary(kShortAndLong, kEvenRecords);
    host.queue_keys({key::Down, key::F4});
    host.queue_edit({std::nullopt, key::Down});
    host.queue_edit({ascii("Changed"), key::F9});
    host.queue_key(key::Ins);
    host.queue_edit({ascii("R05"), key::Esc});
    host.queue_key(key::Enter);
    host.queue_edit({ascii("R00"), key::F10});
    host.queue_key(key::Esc);
    host.queue_answer(answer::no);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(stored().texts(),
              (std::vector<std::string>{record("R02", "Two"), record("R04", "Changed"),
                                        record("R06", "Six")}));
}

// The table keeps its order after a change, but saving sorts by the new key.
TEST_F(RecordEditor, SavingAfterAChangedKeyStoresInTheNewKeyOrder) {
    write_dictionary(kShortAndLong, kEvenRecords);
    // The first F9 stores R99 over R02 and closes the form; the second, pressed in the table,
    // saves the whole dictionary and ends the run.
    host.queue_key(key::Enter);
    host.queue_edit({ascii("R99"), key::F9});
    host.queue_key(key::F9);
    EXPECT_EQ(run(), 0);
    auto file = stored();
    EXPECT_EQ(file.texts(), (std::vector<std::string>{record("R04", "Four"), record("R06", "Six"),
                                                      record("R99", "Two")}));
    EXPECT_EQ(file.header.order_flag, formats::kOrderByKey);
}

// Currencies to choose from; the edited dictionary takes the code (blanked first) and, as a
// dependent field, the name (written over the start of the old text).
struct ChoiceRun : EditorRun {
    // Both dictionaries and the description are written in the constructor, so each object starts
    // from the same files. The lookup record is 3 + 10 + 5 characters and the edited one 5 + 12 +
    // 4.
    ChoiceRun() {
        write_dictionary("dat\\cur.dat", {{"Code", 3}, {"Name", 10}, {"Rate", 5}},
                         {{"EUR", "Euro", "1.10"}, {"USD", "Dollar", "1.00"}});
        write_dictionary({{"Cur", 5}, {"Cur name", 12}, {"Note", 4}},
                         {{"ABCDE", "EuroEuroEuXX", "note"}});
        formats::DictionaryDescription d;
        d.title = ascii("Prices");
        // The currency file is the second path, so the choice has to follow its link and cannot
        // simply take the first path.
        d.lookup_paths = {"dat\\other.dat", "dat\\cur.dat"};
        // One link for each field of the edited dictionary, in order. The last number counts
        // lookup fields from one: Cur takes field 1, the code, and Cur name takes field 2, the
        // name. Note has no link.
        d.links = {{formats::LinkKind::choice, 1, 1},
                   {formats::LinkKind::dependent, 1, 2},
                   {formats::LinkKind::plain, 0, 0}};
        write_description(d);
    }
    // The record as the chooser hands it back: the live marker, then 3 + 10 + 5 characters with no
    // separators.
    static Bytes dollar() {
        // Braces make a vector of one byte holding the marker; parentheses would take the marker
        // as a length.
        Bytes r{formats::kRecordLive};
        for (auto ch : std::string_view("USDDollar    1.00 "))
            r.push_back(static_cast<std::uint8_t>(ch));
        return r;
    }
};

// ChoiceRun stays apart from the gtest base so that a test can also build one object for each of
// its cases.
class RecordChoice : public testing::Test, public ChoiceRun {};

// The 5-wide code is blanked before USD goes in, giving "USD" and two blanks. The 10 characters of
// the name replace only the first 10 of 12, so the old XX stays at the end. The note is not
// touched.
TEST_F(RecordChoice, ChosenRecordFillsTheChoiceAndDependentFields) {
    host.queue_key(key::Enter);
    host.queue_edit({std::nullopt, key::F2});
    host.queue_choice(dollar());
    host.queue_edit({std::nullopt, key::F9});
    host.queue_key(key::F9);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.dictionaries_chosen, std::vector<std::string>{"dat\\cur.dat"});
    EXPECT_EQ(stored().texts(), std::vector<std::string>{"USD  Dollar    XXnote"});

    // What the chooser was handed in the exchange buffer: header bytes, then the path.
    auto lookup = formats::descrambled(host.temp_root().read("dat\\cur.dat"));
    // 32 bytes of header and 32 for each of the three lookup fields, 128 in all.
    const std::size_t header_length = 32 + 3 * 32;
    EXPECT_TRUE(
        std::equal(lookup.begin(), lookup.begin() + header_length, host.exchange_buffer.begin()));
    // The path starts at offset 400 and is read up to its zero byte, so the terminator is checked
    // along with the text.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(host.exchange_buffer.data() + 400)),
              "dat\\cur.dat");
}

// F9 still stores the form after the cancelled choice. The unchanged text therefore shows that the
// code was not blanked before the choice was made.
TEST_F(RecordChoice, CancelledChoiceChangesNothing) {
    host.queue_key(key::Enter);
    host.queue_edit({std::nullopt, key::F2});
    host.queue_choice(std::nullopt);
    host.queue_edit({std::nullopt, key::F9});
    host.queue_key(key::Esc);
    host.queue_answer(answer::no);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(stored().texts(), std::vector<std::string>{"ABCDEEuroEuroEuXXnote"});
}

// F2 has to end in the same message for a field without a choice of its own and for a lookup that
// cannot be used, and the chooser must not open in either case.
TEST_F(RecordChoice, NoHintWithoutAChoiceOrAnUsableLookup) {
    struct Case {
        std::string what;
        int field_downs;  // which field F2 is pressed on
        std::function<void(ChoiceRun&)> prepare;
    } cases[] = {
        {"a dependent field", 1, [](ChoiceRun&) {}},
        {"a plain field", 2, [](ChoiceRun&) {}},
        {"a missing lookup", 0,
         [](ChoiceRun& t) { std::filesystem::remove(t.host.temp_root().at("dat\\cur.dat")); }},
        {"a lookup without live records", 0,
         [](ChoiceRun& t) {
             auto file = formats::DictionaryFile::open(t.host.dos().files, "dat\\cur.dat");
             // A failed assertion here returns from the lambda only; the test body goes on with
             // the case.
             ASSERT_TRUE(file.ok());
             // Records are numbered from one, so these two calls remove both currencies. The file
             // itself stays and opens, but has no live record.
             EXPECT_TRUE(file.value.remove(1).ok());
             EXPECT_TRUE(file.value.remove(2).ok());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run for each case, because some cases damage the lookup file.
        ChoiceRun t;
        c.prepare(t);
        t.host.queue_key(key::Enter);
        for (int i = 0; i < c.field_downs; ++i) t.host.queue_key(key::Down);
        t.host.queue_keys({key::F2, key::Esc});
        t.run_until_waiting();
        EXPECT_EQ(t.host.messages, std::vector<Bytes>{Bytes(kNoHint.begin(), kNoHint.end())});
        EXPECT_TRUE(t.host.dictionaries_chosen.empty());
    }
}

}  // namespace
}  // namespace gtd::test

namespace gtd::test {
namespace {

// More fields than the screen has rows: the window holds 22 of them and follows the current.
TEST_F(RecordEditor, FormOfManyFieldsScrolls) {
    std::vector<FieldSpec> fields;
    RecordTexts texts;
    // Each field holds its own index as text, so the screen shows which fields are in view.
    for (int i = 0; i < 25; ++i) {
        fields.push_back({"F", 2});
        texts.push_back(std::to_string(i));
    }
    write_dictionary(fields, {texts});
    host.queue_key(key::Enter);
    // The form opens on field 0, and 24 moves down reach field 24; with the first edit that makes
    // 25 edits.
    for (int i = 0; i < 24; ++i) host.queue_key(key::Down);
    run_until_waiting();
    ASSERT_GE(host.opened_windows.size(), 2u);
    const Rect form = host.opened_windows[1];
    // 22 field rows and two frame rows.
    EXPECT_EQ(form.height(), 24);
    ASSERT_EQ(host.field_edits.size(), 25u);
    // Field 21 is the last to fit without scrolling. Field 24 is edited on the same bottom row, so
    // the form has moved by 3 and field 3 is now on top.
    EXPECT_EQ(host.field_edits[21].row, form.bottom - 1);
    EXPECT_EQ(host.field_edits[24].row, form.bottom - 1);
    EXPECT_EQ(row(form.bottom - 1, host.field_edits[24].column, 2), "24");
    EXPECT_EQ(row(form.top + 1, host.field_edits[24].column, 2), "3 ");
}

}  // namespace
}  // namespace gtd::test
