// Start modes 3 and 5: a copy of a stored declaration saved under a new number, and a stored
// declaration given another type and saved into its own file. The choice is scripted, the load
// runs through the real loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "kit/exit_code.hpp"
#include "open_root.hpp"
#include "programs/declar/copy_declaration.hpp"
#include "programs/declar/open_declaration.hpp"
#include "programs/declar/type_change.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;
using editor::EditorSession;

// The year counts from 1900, so 126 is 2026 and kTodayText ends in 26. Both constants must change
// together, since the tests put kToday into the session and look for kTodayText in box 54.
constexpr editor::Today kToday{20, 12, 126};
const Bytes kTodayText = cp("20/12/26");

// The whole folder is compared by name, so a test fails on a file too many as well as on one that
// is missing.
std::set<std::string> stored_files(EditorRoot& root) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(root.host.temp_root().at("doc")))
        names.insert(e.path().filename().string());
    names.erase(dos::kLockFileName);  // the folder's lock file is no declaration
    return names;
}

TEST(CopyTypeJobs, NothingChosenEndsEitherJobWithNothingStored) {
    struct Case {
        const char* what;
        // Both jobs take a session and return an exit code, so one loop can drive either through a
        // plain function pointer.
        int (*job)(EditorSession&);
        ByteSpan title;
    };
    for (const auto& c : {Case{"copy", editor::copy_declaration_job, editor::kCopyDeclarationTitle},
                          Case{"type change", editor::type_change_job, editor::kTypeChangeTitle}}) {
        SCOPED_TRACE(c.what);
        // A new root for each case keeps the programs run and the files of the first job out of
        // the checks on the second.
        OpenRoot root(0);
        root.store(7, 1);
        const auto before = root.file("doc\\00007.imd");
        EditorSession session(root.host);
        EXPECT_EQ(c.job(session), common::kExitNormal);
        EXPECT_EQ(root.seen.title, Bytes(c.title.begin(), c.title.end()));
        // The list is the one program started, and the empty question list shows that the job
        // ended before offering to save.
        EXPECT_EQ(root.host.programs_run, std::vector<std::string>{"dat\\_dolist.exe"});
        EXPECT_TRUE(root.host.questions.empty());
        EXPECT_EQ(root.file("doc\\00007.imd"), before);
        EXPECT_EQ(stored_files(root), std::set<std::string>{"00007.imd"});
    }
}

TEST(CopyDeclaration, TheCopyKeepsEveryBoxButBox44AndTakesTheCountersNumber) {
    OpenRoot root(7);
    root.set_counter("00012");
    const auto stored = root.store(7, 3);
    EditorSession session(root.host);
    ASSERT_TRUE(editor::load_declaration(session, 7));
    session.declaration.make_current(
        2);  // box 44 goes from the work copy as well as from the blocks
    // make_copy is called directly rather than through the job, so that the copy can be looked at
    // in memory before it is saved.
    editor::make_copy(session);

    EXPECT_TRUE(session.declaration.new_document);
    EXPECT_EQ(session.declaration.file_number, 0) << "saving must create a new file";
    EXPECT_EQ(root.counter(), "00012") << "the counter moves only when the copy is saved";
    // The expected header is the stored one with nothing but the number replaced. Comparing the
    // whole record catches a change to any other box.
    auto header = stored.header;
    put_field(header, kHeader.declaration_number, cp("00012"));
    EXPECT_EQ(session.declaration.header, header);

    ASSERT_EQ(session.declaration.items.count(), 3);
    EXPECT_EQ(session.declaration.work_item, session.declaration.items.take(2));
    // Item numbers start at 1 but the stored vector at 0, hence k - 1u below.
    for (std::uint16_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        auto expected = stored.items[k - 1u];
        blank_field(expected, kGoodsItem.box44_documents);
        // The code counts as loaded in the copy. If the two fields differed, leaving box 31 in the
        // editor would blank the goods description.
        put_field(expected, kGoodsItem.box33_code_loaded,
                  field_text(expected, kGoodsItem.box33_code));
        auto item = session.declaration.items.take(k);
        // The check value is computed again when the copy is saved.
        std::copy(expected.end() - 4, expected.end(), item.end() - 4);
        // With its last four bytes taken from expected, item can differ only in the bytes before
        // the check value.
        EXPECT_EQ(item, expected);
    }
}

TEST(CopyDeclaration, SavedTheCopyIsANewFileAndTheOriginalStaysAsItWas) {
    OpenRoot root(7);
    root.set_counter("00012");
    root.store(7, 2);
    const auto original = root.file("doc\\00007.imd");
    EditorSession session(root.host);
    session.today = kToday;
    // Esc leaves the form and the answer accepts saving. Both are queued first because the job
    // runs to its end within one call.
    root.host.queue_key(key::Esc);
    root.host.queue_answer(answer::yes);
    EXPECT_EQ(editor::copy_declaration_job(session), common::kExitNormal);

    EXPECT_EQ(root.file("doc\\00007.imd"), original);
    EXPECT_EQ(stored_files(root), (std::set<std::string>{"00007.imd", "00012.imd"}));
    // The copy took 12, which names both its file and its declaration number, and saving moved the
    // counter on to 13.
    EXPECT_EQ(root.counter(), "00013");
    // The copy is read back from disk because the session holds no items once the job has ended.
    auto read = read_declaration(root.files(), 12);
    ASSERT_TRUE(read.ok());
    Declaration* copy = &read.value;
    EXPECT_TRUE(records_sealed(copy->header, copy->items));
    EXPECT_EQ(field_text(copy->header, kHeader.declaration_number), cp("00012"));
    EXPECT_EQ(field_text(copy->header, kHeader.box54_date), kTodayText);
    ASSERT_EQ(copy->items.size(), 2u);
    // Box 44 is 352 characters wide and must be blank over its full width.
    for (const auto& item : copy->items)
        EXPECT_EQ(field_text(item, kGoodsItem.box44_documents), cp("", 352));
    EXPECT_EQ(session.declaration.items.count(), 0) << "the job has ended";
}

// A root whose list chooses declaration 7, stored with one goods item.
struct TypeChangeRoot : OpenRoot {
    // The counter stands at 12 while the list chooses 7, so a job that wrongly took a new number
    // would show in the counter or in the file names.
    TypeChangeRoot() : OpenRoot(7) {
        set_counter("00012");
        store(7, 1);
        original = file("doc\\00007.imd");
    }
    // The file's bytes before any job has run, for tests that expect it to stay the same.
    Bytes original;
};

TEST(TypeChange, TheNewTypeIsSavedIntoTheSameFileAsANewDocument) {
    TypeChangeRoot root;
    EditorSession session(root.host);
    session.today = kToday;
    // The chosen record is split over the three parts of box 1, padded to their widths: "ИМ ", "0"
    // and "40 ".
    root.host.queue_choice(root.type_record(2));  // "ИМ  0 40"
    root.host.queue_key(key::Esc);
    root.host.queue_answer(answer::yes);
    EXPECT_EQ(editor::type_change_job(session), common::kExitNormal);

    EXPECT_EQ(stored_files(root), std::set<std::string>{"00007.imd"});
    // A type change uses up no number: the declaration stays 00007 and its own file is
    // overwritten.
    EXPECT_EQ(root.counter(), "00012");
    auto read = read_declaration(root.files(), 7);
    ASSERT_TRUE(read.ok());
    Declaration* back = &read.value;
    EXPECT_TRUE(records_sealed(back->header, back->items));
    EXPECT_EQ(field_text(back->header, kHeader.box1_part1), cp("ИМ "));
    EXPECT_EQ(field_text(back->header, kHeader.box1_part2), cp("0"));
    EXPECT_EQ(field_text(back->header, kHeader.box1_part3), cp("40 "));
    EXPECT_EQ(field_text(back->header, kHeader.box54_date), kTodayText);
    EXPECT_EQ(field_text(back->header, kHeader.declaration_number), cp("00007"));
}

TEST(TypeChange, WithoutANewTypeTheStoredDeclarationIsUntouched) {
    struct Case {
        const char* what;
        // Runs on a finished root, after original has been read, and before the job starts.
        std::function<void(TypeChangeRoot&)> arrange;
        int exit_code;
    };
    const Case cases[] = {
        {"type choice cancelled", [](TypeChangeRoot& r) { r.host.queue_choice(std::nullopt); },
         common::kExitNormal},
        {"no types",
         [](TypeChangeRoot& r) {
             // Without the file of types there is nothing to choose from, which ends the job as
             // fatal, while a cancelled choice is a normal end.
             std::filesystem::remove(r.host.temp_root().at("dat\\oldtyp.dat"));
         },
         common::kExitFatal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TypeChangeRoot root;
        c.arrange(root);
        EditorSession session(root.host);
        EXPECT_EQ(editor::type_change_job(session), c.exit_code);
        EXPECT_TRUE(root.host.questions.empty()) << "the form does not open";
        EXPECT_EQ(session.declaration.items.count(), 0) << "the goods item blocks are released";
        EXPECT_EQ(root.file("doc\\00007.imd"), root.original);
        EXPECT_EQ(stored_files(root), std::set<std::string>{"00007.imd"});
    }
}

}  // namespace
}  // namespace gtd::test
