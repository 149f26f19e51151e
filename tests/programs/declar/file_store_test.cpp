// Saving, ending, writing for the electronic copy, the safety copy and its recovery, and the
// CRC-32 test after loading, on a session holding a declaration.
#include <gtest/gtest.h>

#include "editor_fixture.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/declaration_safety_copy.hpp"
#include "programs/declar/declar.hpp"
#include "programs/declar/editor_texts.hpp"
#include "programs/declar/file_store.hpp"
#include "programs/declar/safety_copy.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;
using editor::EditorSession;

// Copies the bytes unchanged, so an editor text constant can be compared directly with what the
// host recorded.
Bytes bytes_of_text(ByteSpan t) {
    return Bytes(t.begin(), t.end());
}

// A session editing declaration `number` as if opened from its file.
void open_stored(EditorSession& session, std::uint16_t number, const Declaration& d) {
    ASSERT_TRUE(session.declaration.take_declaration(d, 1));
    // Together with the cleared new_document flag, this number makes a save go back to the
    // declaration's own file instead of taking a number from the counter.
    session.declaration.file_number = number;
    session.declaration.new_document = false;
}

// The counter (5) and the file number (3) differ on purpose: a save that numbered the declaration
// from the counter would write another file and move the counter on, and both would show below.
TEST(FileStore, SavingAnOpenedDeclarationRewritesItsFileAndLeavesTheCounter) {
    EditorRoot root;
    root.set_counter("00005");
    EditorSession session(root.host);
    auto d = sealed_declaration(1);
    ASSERT_EQ(store_declaration(root.files(), 3, d.header, d.items), dos::error::none);
    open_stored(session, 3, d);
    // The change goes into work_item, the record being edited, and not into the item list. Finding
    // it in the file therefore also proves that the save puts the work record back among the
    // items.
    put_field(session.declaration.work_item, kGoodsItem.box35_gross_weight, cp("12.5"));

    // Answers have to be queued before the call that asks the question.
    root.host.queue_answer(answer::yes);
    EXPECT_EQ(editor::finish_editing(session), editor::Ending::saved);
    EXPECT_EQ(root.counter(), "00005");
    auto read = read_declaration(root.files(), 3);
    ASSERT_TRUE(read.ok());
    Declaration* back = &read.value;
    // The edit changed a record sealed earlier, so this holds only if the save sealed the records
    // again.
    EXPECT_TRUE(records_sealed(back->header, back->items));
    EXPECT_EQ(field_text(back->items[0], kGoodsItem.box35_gross_weight), cp("12.5", 10));
    EXPECT_EQ(field_text(back->header, kHeader.declaration_number), cp("00003"));
    EXPECT_EQ(session.declaration.items.count(), 0) << "the job has ended";
}

// prepare supplies goods item 1 and the loop adds 2 and 3, each numbered in its own field. When
// the save starts, item 3 is still the work record, while items 1 and 2 have to come from the
// list; a mix-up between the two shows as a wrong number at one of the positions.
TEST(FileStore, EveryGoodsItemIsStoredInOrder) {
    EditorRoot root;
    EditorSession session(root.host);
    prepare(session, root);
    for (std::uint16_t k = 2; k <= 3; ++k) {
        ASSERT_TRUE(session.declaration.items.append());
        // The item must be appended before it can be made current, and made current before
        // work_item is filled, or the number would overwrite that of the previous item.
        session.declaration.make_current(k);
        blank_record(session.declaration.work_item);
        put_field(session.declaration.work_item, kGoodsItem.box32_item_number,
                  cp("  " + std::to_string(k)));
    }
    put_field(session.declaration.header, kHeader.box5_items, cp("3"));
    ASSERT_EQ(editor::save_declaration(session), dos::error::none);
    auto file = root.file("doc\\00001.imd");
    // The exact size for a header with three goods items; a lost or doubled item fails here,
    // before decoding.
    ASSERT_EQ(file.size(), 5510u);
    auto d = decode_declaration(file);
    ASSERT_TRUE(d);
    EXPECT_TRUE(records_sealed(d->header, d->items));
    for (std::size_t k = 1; k <= 3; ++k)
        EXPECT_EQ(field_text(d->items[k - 1], kGoodsItem.box32_item_number),
                  cp("  " + std::to_string(k)));
    // The number came from the counter, which stood at 00001 and has moved on to 00002 by the time
    // the save is done.
    EXPECT_EQ(session.declaration.file_number, 1) << "the declaration owns its file from now on";
    EXPECT_EQ(root.counter(), "00002");
}

// Two attempts to end the same edit. The first runs out of space and must leave the old file as it
// was, remove the partial doc\00009.$$$ and return to editing; the second, with space again, must
// store the same change without its being typed anew.
TEST(FileStore, AFailedSaveKeepsTheStoredFileAndTellsTheOperator) {
    EditorRoot root;
    EditorSession session(root.host);
    auto d = sealed_declaration(2);
    ASSERT_EQ(store_declaration(root.files(), 9, d.header, d.items), dos::error::none);
    // Taken before the edit and the failed save, as the reference for the byte-for-byte comparison
    // below.
    const auto stored = root.file("doc\\00009.imd");
    open_stored(session, 9, d);
    put_field(session.declaration.header, kHeader.box13, cp("changed"));

    root.files().limit_writes(3000);  // the disk fills up during the first goods item
    root.host.queue_answer(answer::yes);
    EXPECT_EQ(editor::finish_editing(session), editor::Ending::resume);
    ASSERT_EQ(root.host.messages.size(), 1u);
    EXPECT_EQ(root.host.messages[0], bytes_of_text(editor::text::write_error));
    EXPECT_EQ(root.file("doc\\00009.imd"), stored);
    EXPECT_FALSE(root.exists("doc\\00009.$$$"));

    root.files().limit_writes(std::nullopt);  // room again: the edit was not lost
    // The first answer was used up by the failed attempt; ending again asks again.
    root.host.queue_answer(answer::yes);
    EXPECT_EQ(editor::finish_editing(session), editor::Ending::saved);
    auto read = read_declaration(root.files(), 9);
    ASSERT_TRUE(read.ok());
    Declaration* back = &read.value;
    EXPECT_EQ(field_text(back->header, kHeader.box13), cp("changed", 12));
}

TEST(FileStore, ANewDeclarationWhoseSaveFailedKeepsItsNumberForTheNextTry) {
    EditorRoot root;
    EditorSession session(root.host);
    prepare(session, root);
    // Ten bytes are too few for any declaration, so the first save fails early. The retry must
    // still write doc\00001.imd and leave the counter at 00002: a number used up by the failure
    // would give file 00002 and counter 00003.
    root.files().limit_writes(10);
    EXPECT_NE(editor::save_declaration(session), dos::error::none);
    root.files().limit_writes(std::nullopt);
    EXPECT_EQ(editor::save_declaration(session), dos::error::none);
    EXPECT_TRUE(root.exists("doc\\00001.imd"));
    EXPECT_EQ(root.counter(), "00002");
}

TEST(SafetyCopy, WrittenAfterAThousandTicksUnlessFieldMarksChanged) {
    // The PC timer ticks about 18.2 times a second, so 50 s is some 910 ticks and 56 s some 1019,
    // one on each side of the thousand. The third case waits far longer, and only the changed
    // marks hold the copy back.
    struct Case {
        double seconds;
        bool marks_changed, written;
    } cases[] = {{50, false, false}, {56, false, true}, {600, true, false}};
    for (const auto& c : cases) {
        EditorRoot root;
        EditorSession session(root.host);
        prepare(session, root);
        // Started after prepare, so that the wait is counted from here and the advance below is
        // the whole of it.
        editor::start_safety_clock(session);
        root.host.clock().advance(c.seconds);
        EXPECT_EQ(editor::keep_safety_copy(session, c.marks_changed), c.written) << c.seconds;
        EXPECT_EQ(root.exists("dat\\avtosave.dat"), c.written) << c.seconds;
    }
}

TEST(SafetyCopy, HoldsTheDeclarationAsInMemoryAndGoesWhenEditingEndsWithNo) {
    EditorRoot root;
    EditorSession session(root.host);
    prepare(session, root);
    editor::start_safety_clock(session);
    put_field(session.declaration.work_item, kGoodsItem.box33_code, cp("84.71.10.000"));
    // Five minutes are about 5460 ticks, well over the thousand, so the copy is due.
    root.host.clock().advance(5 * 60);
    ASSERT_TRUE(editor::keep_safety_copy(session, false));
    // No time has passed since the copy above, so this call shows that writing one starts the wait
    // afresh.
    EXPECT_FALSE(editor::keep_safety_copy(session, false)) << "not again straight away";

    auto copy = read_safety_copy(root.files());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->number, 0) << "a new declaration has no file yet";
    EXPECT_EQ(copy->current_item, 1);
    // Whole records are compared, not single fields. The code put into work_item above was never
    // saved, so the copy has to take the current item from there.
    EXPECT_EQ(copy->declaration.header, session.declaration.header);
    ASSERT_EQ(copy->declaration.items.size(), 1u);
    EXPECT_EQ(copy->declaration.items[0], session.declaration.work_item);

    root.host.queue_answer(answer::no);
    EXPECT_EQ(editor::finish_editing(session), editor::Ending::discarded);
    EXPECT_FALSE(root.exists("dat\\avtosave.dat"));
    // Answering no leaves no trace: the safety copy is gone and no declaration file was made.
    EXPECT_TRUE(std::filesystem::is_empty(root.host.temp_root().at("doc")));
}

TEST(Recovery, AnInterruptedEditIsRestoredDiscardedOrKept) {
    auto d = sealed_declaration(2);
    put_field(d.header, kHeader.box13, cp("restored"));
    // The copy says it belongs to file 7 and was being edited at item 2; the number 7 is what a
    // restored declaration is saved under.
    const auto copy = encode_safety_copy(7, 2, d.header, d.items);
    struct Case {
        // Yes restores the edit and uses up the copy. No deletes the copy and goes on to choosing
        // a type for a new declaration. Escape does neither and leaves the copy for the next
        // start.
        std::uint16_t answer;
        bool file_7, copy_kept, type_chosen;
    } cases[] = {
        {answer::yes, true, false, false},
        {answer::no, false, false, true},
        {answer::escape, false, true, false},
    };
    for (const auto& c : cases) {
        EditorRoot root;
        root.host.temp_root().write("dat\\avtosave.dat", copy);
        root.host.queue_answer(c.answer);
        // An empty choice leaves the type chooser without a type, so the program ends with no new
        // declaration.
        if (c.type_chosen) root.host.queue_choice(std::nullopt);
        // The restored declaration opens in the form: Esc leaves it, and the second queued yes
        // answers the saving question, the first having gone to the recovery question.
        if (c.answer == answer::yes) {  // save on leaving
            root.host.queue_key(key::Esc);
            root.host.queue_answer(answer::yes);
        }
        root.host.mode = 1;
        EXPECT_EQ(editor::declar_main(root.host), 0) << c.answer;
        EXPECT_EQ(root.host.questions[0], bytes_of_text(editor::text::recovery_question));
        EXPECT_EQ(root.exists("dat\\avtosave.dat"), c.copy_kept) << c.answer;
        EXPECT_EQ(root.host.dictionaries_chosen.size(), c.type_chosen ? 1u : 0u) << c.answer;
        EXPECT_EQ(root.exists("doc\\00007.imd"), c.file_7) << c.answer;
        // Unchanged even after yes, because the restored declaration is saved under its own
        // number, 7.
        EXPECT_EQ(root.counter(), "00001") << c.answer;
        if (c.file_7) {
            auto read = read_declaration(root.files(), 7);
            ASSERT_TRUE(read.ok());
            Declaration* back = &read.value;
            EXPECT_EQ(back->items.size(), 2u);
            EXPECT_EQ(field_text(back->header, kHeader.box13), cp("restored", 12));
        }
    }
}

TEST(Recovery, ADamagedSafetyCopyIsNotOffered) {
    EditorRoot root;
    // Too short to be read as a safety copy. The program must skip the recovery question and go
    // straight to the type chooser, where the empty choice ends it.
    root.host.temp_root().write("dat\\avtosave.dat", "00001 cut short");
    root.host.queue_choice(std::nullopt);
    root.host.mode = 1;
    EXPECT_EQ(editor::declar_main(root.host), 0);
    EXPECT_TRUE(root.host.questions.empty());
}

// The declaration exists as a file only while the callback runs. Afterwards the session must look
// as if nothing had been written: no file, counter still at 00004, file number still 0 and the
// same current item.
TEST(WriteWithoutEnding, ANewDeclarationIsWrittenForTheCopyAndRemovedAgain) {
    EditorRoot root;
    root.set_counter("00004");
    EditorSession session(root.host);
    prepare(session, root);
    const auto header_before = session.declaration.header;
    int runs = 0;
    auto work = [&](const editor::CopyHandOver& h) {
        // Counted before the checks, since a failed ASSERT returns from the lambda only; the count
        // then still tells whether the callback ran.
        ++runs;
        EXPECT_EQ(h.declarations, 1);
        EXPECT_EQ(h.goods_items, 1);
        EXPECT_EQ(h.number, 4);
        auto read = read_declaration(root.files(), 4);
        ASSERT_TRUE(read.ok());
        Declaration* d = &read.value;
        EXPECT_TRUE(records_sealed(d->header, d->items));
    };
    ASSERT_EQ(editor::write_without_ending(session, work), dos::error::none);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(root.exists("doc\\00004.imd"));
    EXPECT_EQ(root.counter(), "00004");
    EXPECT_EQ(session.declaration.file_number, 0);
    EXPECT_EQ(session.declaration.current_item, 1);
    // Only the first 2212 bytes are compared; the bytes after them may differ.
    EXPECT_TRUE(std::equal(header_before.begin(), header_before.begin() + 2212,
                           session.declaration.header.begin()));

    // The number shown now names another declaration: that one is left alone.
    root.host.temp_root().write("doc\\00004.imd", "other");
    // The counter still says 4, but doc\00004.imd is now taken, so the number moves to 5, both in
    // the hand-over and in the header's own field.
    ASSERT_EQ(editor::write_without_ending(
                  session, [&](const editor::CopyHandOver& h) { EXPECT_EQ(h.number, 5); }),
              dos::error::none);
    EXPECT_EQ(root.file("doc\\00004.imd"), cp("other"));
    EXPECT_EQ(field_text(session.declaration.header, kHeader.declaration_number), cp("00005"));
}

// One bit is flipped after sealing in a different record each time: 0 hits the header, 3 hits
// items[2]. Every record must therefore be checked, not only the header or the item handed over as
// current.
TEST(LoadedDeclarationCheck, ADamagedHandOverIsReportedAndNotEdited) {
    for (std::size_t damaged : {0, 1, 2, 3}) {  // 0: the header, k: goods item k
        EditorRoot root;
        EditorSession session(root.host);
        auto d = sealed_declaration(3);
        if (damaged == 0)
            d.header[100] ^= 1;
        else
            d.items[damaged - 1][500] ^= 1;
        ASSERT_TRUE(session.declaration.take_declaration(d, 2));
        EXPECT_FALSE(editor::check_loaded_declaration(session)) << damaged;
        ASSERT_EQ(root.host.messages.size(), 1u);
        EXPECT_EQ(root.host.messages[0], bytes_of_text(editor::text::read_error));
    }
}

TEST(LoadedDeclarationCheck, ASoundHandOverRemembersTheCodesAndStartsAtItemOne) {
    EditorRoot root;
    EditorSession session(root.host);
    auto d = sealed_declaration(2);
    for (std::size_t k = 0; k < 2; ++k)
        put_field(d.items[k], kGoodsItem.box33_code, cp("01.02.03.00" + std::to_string(k)));
    // The codes were put in after sealing, so without a new seal the check would report damage.
    seal_records(d.header, d.items);
    ASSERT_TRUE(session.declaration.take_declaration(d, 2));
    EXPECT_TRUE(editor::check_loaded_declaration(session));
    EXPECT_TRUE(root.host.messages.empty());
    // The declaration was handed over with 2, so starting at item 1 is the check's own doing.
    EXPECT_EQ(session.declaration.current_item, 1);
    auto items = session.declaration.all_items();
    // The codes end in 000 and 001, so one item's code remembered for both would fail.
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_EQ(field_text(items[k], kGoodsItem.box33_code_loaded),
                  cp("01.02.03.00" + std::to_string(k)));
}

}  // namespace
}  // namespace gtd::test
