// Start, deletion, leaving and saving: the save question and compaction.
#include <gtest/gtest.h>

#include "programs/recedt/texts.hpp"
#include "recedt_fixture.hpp"

namespace gtd::test {
namespace {

using namespace tools::recedt;

// Builds the expected 23 characters of a record, each field padded to its width. A test puts "-"
// in front for a record that is deleted but still in the file.
std::string record(std::string_view code, std::string_view name) {
    return padded(std::string(code), 3) + padded(std::string(name), 20);
}

Bytes text_of(ByteSpan text) {
    return {text.begin(), text.end()};
}

// A file that cannot be opened ends the run with 1 and no message, while a dictionary without
// records is a normal end with 0 and one message.
TEST_F(RecordEditor, StartEndsEarlyWithoutAUsableDictionary) {
    struct Case {
        std::string what;
        std::string path;
        int records;  // -1: no file
        int exit_code;
        std::size_t messages;
    } cases[] = {
        {"missing file", "dat\\test.dat", -1, 1, 0},
        {"path leaving the root", "..\\test.dat", -1, 1, 0},
        {"no records", "dat\\test.dat", 0, 0, 1},
    };
    for (const auto& c : cases) {
        // A new run for each case, so a file written for one case cannot be found by another.
        EditorRun r;
        if (c.records >= 0) r.write_dictionary(kCodeAndName, numbered_records(c.records));
        EXPECT_EQ(r.run(c.path), c.exit_code) << c.what;
        EXPECT_EQ(r.host.messages.size(), c.messages) << c.what;
        // The text is compared only where a message is expected; indexing an empty list would be
        // undefined.
        if (c.messages) {
            EXPECT_EQ(r.host.messages[0], text_of(kNoRecords));
        }
    }
    EditorRun no_host;
    no_host.write_dictionary(kCodeAndName, numbered_records(1));
    // The dictionary is good here, so the exit code 1 comes from the host version alone.
    no_host.host.version = 0;
    EXPECT_EQ(no_host.run(), 1);
}

TEST_F(RecordEditor, TablesTooLargeForTheEditorEndTheRun) {
    // More live records than 16 bits count.
    EditorRun many;
    // 65536 is one more than the largest 16-bit count, 65535.
    many.write_dictionary({{"C", 1}}, std::vector<RecordTexts>(65536, RecordTexts{"x"}));
    EXPECT_EQ(many.run(), 1);
    // A key so long that the table does not fit in conventional memory.
    EditorRun wide;
    // 600 records are few enough to count, but 600 keys of 2000 bytes are 1,200,000 bytes, more
    // than the 640 KB of conventional memory.
    wide.write_dictionary({{"Key", 2000}}, std::vector<RecordTexts>(600, RecordTexts{"x"}));
    EXPECT_EQ(wide.run(), 1);
}

// The first run looks at the sorted table on the screen; the second leaves at once and looks at
// the file. An unordered file is rewritten on leaving although nobody changed a record.
TEST_F(RecordEditor, UnorderedFileIsStoredInKeyOrderEvenWithoutChanges) {
    write_dictionary(kCodeAndName, {{"C", "three"}, {"A", "one"}, {"B", "two"}},
                     formats::kOrderAsGiven);
    run_until_waiting();
    // With three records the window starts at row 8, so row 11 is its first record; column 28 is
    // where the code begins.
    EXPECT_EQ(row(11, 28, 1), "A") << "the table is sorted at start";

    EditorRun leaving;
    leaving.write_dictionary(kCodeAndName, {{"C", "three"}, {"A", "one"}, {"B", "two"}},
                             formats::kOrderAsGiven);
    leaving.host.queue_key(key::Esc);
    EXPECT_EQ(leaving.run(), 0);
    // No question is asked, because the user has nothing of his own to save or drop.
    EXPECT_TRUE(leaving.host.questions.empty());
    auto file = leaving.stored();
    EXPECT_EQ(file.texts(), (std::vector<std::string>{record("A", "one"), record("B", "two"),
                                                      record("C", "three")}));
    EXPECT_EQ(file.header.order_flag, formats::kOrderByKey);
    EXPECT_EQ(leaving.host.text_windows,
              (std::vector<Bytes>{text_of(kSorting), text_of(kWriting)}));
    // The temporary file must be gone once the sorted file has taken its place.
    EXPECT_FALSE(leaving.host.temp_root().exists("dat\\test.$$$"));
}

TEST_F(RecordEditor, OrderedUnchangedFileIsLeftAsItWas) {
    write_dictionary(kCodeAndName, numbered_records(4));
    // The raw bytes are kept, so even a rewrite with equal records but a different header would be
    // noticed.
    const Bytes before = host.temp_root().read(kPath);
    host.queue_key(key::F10);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.temp_root().read(kPath), before);
    EXPECT_TRUE(host.text_windows.empty());
}

// Deleting only marks the record in the file, and saving then leaves marked records out. With no,
// R02 stays as a marked record between its neighbours; with yes, only R01 and R03 remain.
TEST_F(RecordEditor, DeletedRecordStaysUntilSaved) {
    struct Case {
        std::uint16_t answer;
        std::vector<std::string> texts;
    } cases[] = {
        {answer::no,
         {record("R01", "Name 01"), "-" + record("R02", "Name 02"), record("R03", "Name 03")}},
        {answer::yes, {record("R01", "Name 01"), record("R03", "Name 03")}},
    };
    for (const auto& c : cases) {
        EditorRun r;
        r.write_dictionary(kCodeAndName, numbered_records(3));
        r.host.queue_keys({key::Down, key::Del, key::Esc});
        // The first answer confirms the deletion; the second, different in each case, goes to the
        // save question.
        r.host.queue_answer(answer::yes);
        r.host.queue_answer(c.answer);
        EXPECT_EQ(r.run(), 0);
        auto file = r.stored();
        EXPECT_EQ(file.texts(), c.texts) << "save answered " << c.answer;
        // The live count is 2 after either answer, since the deletion itself already lowers it.
        EXPECT_EQ(file.header.live_count, 2u);
        EXPECT_EQ(r.host.questions,
                  (std::vector<Bytes>{text_of(kDeleteQuestion), text_of(kSaveQuestion)}));
    }
}

// Escape at the save question cancels leaving. The table goes on taking keys, and the changes
// still count as unsaved, so F10 asks again.
TEST_F(RecordEditor, EscToTheSaveQuestionGoesBackToTheTable) {
    write_dictionary(kCodeAndName, numbered_records(3));
    host.queue_keys({key::Del, key::Esc, key::Down, key::F10});
    host.queue_answer(answer::yes);
    host.queue_answer(answer::escape);
    host.queue_answer(answer::yes);
    EXPECT_EQ(run(), 0);
    // One question for the deletion and two for saving.
    EXPECT_EQ(host.questions.size(), 3u);
    EXPECT_EQ(stored().texts(),
              (std::vector<std::string>{record("R02", "Name 02"), record("R03", "Name 03")}));
}

// The first F8 is refused and changes nothing; the second deletes the only record. The run then
// ends by itself with the message for an empty dictionary, with no further key queued.
TEST_F(RecordEditor, DeleteAnsweredNoOrTheLastRecordDeleted) {
    write_dictionary(kCodeAndName, numbered_records(1));
    host.queue_keys({key::F8, key::F8});
    host.queue_answer(answer::no);
    host.queue_answer(answer::yes);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.messages, std::vector<Bytes>{text_of(kNoRecords)});
    auto file = stored();
    // The marked record is still in the file, so this way out does not compact it.
    EXPECT_EQ(file.texts(), std::vector<std::string>{"-" + record("R01", "Name 01")});
    EXPECT_EQ(file.header.live_count, 0u);
}

// F9 saves without asking and ends the run. The records are given as B, A and stored as A, B, the
// order of the table.
TEST_F(RecordEditor, F9SavesInTableOrderAndClosesItsWindows) {
    write_dictionary(kCodeAndName, {{"B", "two"}, {"A", "one"}}, formats::kOrderAsGiven);
    host.queue_key(key::F9);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(stored().texts(), (std::vector<std::string>{record("A", "one"), record("B", "two")}));
    // Each window opened during the run has to be closed again by its end.
    EXPECT_EQ(host.window_depth(), 0);
}

}  // namespace
}  // namespace gtd::test
