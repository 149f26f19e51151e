// Start mode 0: the choice through the declaration list (scripted), the load through the real
// loader behind host function 33h, the check, and saving back into the same file.
#include "programs/declar/open_declaration.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor_fixture.hpp"
#include "formats/bytes.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "open_root.hpp"
#include "programs/declar/editor_texts.hpp"
#include "programs/declar/file_store.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;
using editor::EditorSession;

// The scripted list copies what it was sent into root.seen and answers with 7 in the first word of
// its selection, so this test covers both directions of the exchange.
TEST(OpenDeclaration, TheListIsAskedForOneDeclarationOfDocUnderTheJobsTitle) {
    OpenRoot root(7);
    EditorSession session(root.host);
    EXPECT_EQ(editor::choose_declaration(session, editor::kOpenDeclarationTitle), 7);
    EXPECT_EQ(root.seen.starts, 1);
    EXPECT_EQ(root.seen.mode, 0);
    EXPECT_EQ(root.seen.title,
              Bytes(editor::kOpenDeclarationTitle.begin(), editor::kOpenDeclarationTitle.end()));
    // The directory fills the last three bytes of the eight-byte request, after the mode and the
    // far pointer to the title. It is therefore compared without a terminating zero.
    EXPECT_EQ(root.seen.directory, cp("doc"));
}

TEST(OpenDeclaration, NothingChosenEndsTheJobWithoutLoading) {
    struct Case {
        const char* what;
        std::uint16_t chosen;
        int list_exit;
    };
    // Two ways of choosing nothing: a selection of number 0, and a list that exits with 1. In the
    // second case the selection still holds 7, so the exit code has to overrule it.
    for (const auto& c : {Case{"all-zero list", 0, 0}, Case{"list ended in error", 7, 1}}) {
        SCOPED_TRACE(c.what);
        OpenRoot root(c.chosen, c.list_exit);
        // Declaration 7 does exist, so a load started by mistake would succeed and its program
        // would appear in programs_run below.
        root.store(7, 1);
        EditorSession session(root.host);
        EXPECT_EQ(editor::open_declaration_job(session), 0);
        EXPECT_EQ(root.host.programs_run, std::vector<std::string>{"dat\\_dolist.exe"});
        EXPECT_TRUE(root.host.questions.empty());
        EXPECT_TRUE(root.host.messages.empty());
    }
}

TEST(OpenDeclaration, ALoadedDeclarationIsCheckedWithItsCodesRememberedAndItemOneCurrent) {
    OpenRoot root(7);
    const auto stored = root.store(7, 3);
    EditorSession session(root.host);
    ASSERT_TRUE(editor::load_declaration(session, 7));
    EXPECT_EQ(session.declaration.header, stored.header);
    ASSERT_EQ(session.declaration.items.count(), 3);
    EXPECT_EQ(session.declaration.current_item, 1);
    EXPECT_EQ(session.declaration.file_number, 7);
    EXPECT_FALSE(session.declaration.new_document);
    for (std::uint16_t k = 1; k <= 3; ++k) {
        auto item = session.declaration.items.take(k);
        // Loading copies the commodity code into a second field of the item. Items are numbered
        // from 1 in the session but from 0 in the stored vector, hence k - 1.
        EXPECT_EQ(field_text(item, kGoodsItem.box33_code_loaded),
                  field_text(stored.items[k - 1u], kGoodsItem.box33_code));
        EXPECT_EQ(field_text(item, kGoodsItem.box32_item_number), cp("  " + std::to_string(k)));
        // The memory block of an item must belong to the program that is now current, although a
        // separate loader program took part in the load.
        EXPECT_EQ(root.host.dos().arena.owner(session.declaration.items.segments()[k - 1u]),
                  root.host.dos().arena.current_psp());
    }
    // Item 1 is current, so its contents also stand in work_item, the copy that editing changes.
    EXPECT_EQ(session.declaration.work_item, session.declaration.items.take(1));
}

TEST(OpenDeclaration, ChangedSavedAndReopenedTheChangeIsInTheSameFile) {
    OpenRoot root(7);
    // The counter gets a recognisable value so that the check after saving can show that rewriting
    // an existing declaration takes no new number.
    root.set_counter("00012");
    root.store(7, 2);
    {
        // The inner scope ends this session before the file is opened again, so the second session
        // can find the changes only on disk.
        EditorSession session(root.host);
        ASSERT_TRUE(editor::load_declaration(session, 7));
        put_field(session.declaration.header, kHeader.box2_name.line(1),
                  cp("ДЕМО: ООО \"Новый отправитель\""));
        // The change goes into work_item and not into the item list. finish_editing has to carry
        // it over to item 1 before it writes, or the weight would be lost.
        put_field(session.declaration.work_item, kGoodsItem.box35_gross_weight, cp("612.5"));
        root.host.queue_answer(answer::yes);
        EXPECT_EQ(editor::finish_editing(session), editor::Ending::saved);
    }
    EXPECT_EQ(root.counter(), "00012");
    std::vector<std::string> stored;
    // The lock file may remain in doc and is not a declaration, so it is passed over. What is left
    // must be the one file that was opened.
    for (const auto& e : std::filesystem::directory_iterator(root.host.temp_root().at("doc")))
        if (e.path().filename() != dos::kLockFileName)
            stored.push_back(e.path().filename().string());
    EXPECT_EQ(stored, std::vector<std::string>{"00007.imd"});

    EditorSession again(root.host);
    ASSERT_TRUE(editor::load_declaration(again, 7));
    EXPECT_EQ(field_text(again.declaration.header, kHeader.box2_name.line(1)),
              cp("ДЕМО: ООО \"Новый отправитель\"", 33));
    // Fields come back padded to their full width, here 10 characters. The weight is still "612.5"
    // without added decimals, because the step that runs on leaving a weight field was not run
    // here.
    EXPECT_EQ(field_text(again.declaration.work_item, kGoodsItem.box35_gross_weight),
              cp("612.5", 10));
    EXPECT_EQ(again.declaration.items.count(), 2);
}

TEST(OpenDeclaration, TheJobOpensTheFormAndSavingRewritesTheChosenFile) {
    OpenRoot root(7);
    root.set_counter("00012");
    root.store(7, 1);
    EditorSession session(root.host);
    root.host.queue_key(key::Esc);  // leaves the form for the ending question
    root.host.queue_answer(answer::yes);
    EXPECT_EQ(editor::open_declaration_job(session), 0);
    // The order matters: the list yields the number that the loader is then asked for.
    EXPECT_EQ(root.host.programs_run,
              (std::vector<std::string>{"dat\\_dolist.exe", "dat\\_docld.exe"}));
    ASSERT_EQ(root.host.questions.size(), 1u);
    EXPECT_EQ(root.counter(), "00012");
    // The file is read back with the format library instead of the editor, so an error shared by
    // the editor's own loading and saving cannot hide.
    auto read = read_declaration(root.files(), 7);
    ASSERT_TRUE(read.ok());
    Declaration* back = &read.value;
    EXPECT_TRUE(records_sealed(back->header, back->items));
    EXPECT_EQ(field_text(back->items[0], kGoodsItem.box33_code_loaded),
              field_text(back->items[0], kGoodsItem.box33_code));
    EXPECT_EQ(session.declaration.items.count(), 0) << "the job has ended";
}

TEST(OpenDeclaration, WithoutTheEditorsLayoutNothingOpens) {
    OpenRoot root(7);
    root.store(7, 1);
    // The root's constructor wrote this layout file, so it is removed after construction and
    // before the job looks for it.
    std::filesystem::remove(root.host.temp_root().at("dat\\039.dat"));
    EditorSession session(root.host);
    EXPECT_EQ(editor::open_declaration_job(session), 0);
    // The specific message about layout 039 comes first and the general read error follows. The
    // job still returns 0, so a failed load is told by the messages and not by the exit code.
    ASSERT_EQ(root.host.messages.size(), 2u);
    EXPECT_EQ(root.host.messages[0], cp(" На диске отсутствует конвертор формата 039 "));
    EXPECT_EQ(root.host.messages[1],
              Bytes(editor::text::read_error.begin(), editor::text::read_error.end()));
    EXPECT_TRUE(root.host.questions.empty()) << "the form does not open";
    EXPECT_EQ(session.declaration.items.count(), 0);
}

}  // namespace
}  // namespace gtd::test
