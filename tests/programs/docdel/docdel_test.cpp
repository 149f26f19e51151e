// Declaration deletion: the list it asks for, the one question, and which files go.
#include "programs/docdel/docdel.hpp"

#include "fixtures/archive/archive_fixture.hpp"

namespace gtd::test::archive {
namespace {

class Deletion : public ArchiveTest {
  protected:
    void SetUp() override {
        for (std::uint16_t n : {1, 2, 3, 4, 5}) store("doc", n, content(n, 'd'));
    }
    int run() { return docs::docdel_main(host); }
    std::vector<bool> left() {
        std::vector<bool> in_doc;
        for (std::uint16_t n : {1, 2, 3, 4, 5}) in_doc.push_back(exists("doc", n));
        return in_doc;
    }
};

TEST_F(Deletion, AsksTheListForSeveralOfDocUnderItsTitle) {
    list_returns({});
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mode, formats::kMarkSeveral);
    EXPECT_EQ(requests[0].title, cp(" УДАЛЕНИЕ НЕНУЖНЫХ ДЕКЛАРАЦИЙ "));
    EXPECT_EQ(requests[0].directory, "doc");
}

// Nothing chosen, a list that could not start or ended in error: no question, nothing deleted.
// (After a failed start the exchange buffer still holds the request, which must not be read as
// declaration numbers.)
TEST_F(Deletion, NothingChosenAsksNothing) {
    struct Case {
        const char* what;
        bool registered;
        int exit_code;
    };
    for (auto c : {Case{"list missing", false, 0}, Case{"Esc in the list", true, 0},
                   Case{"list failed", true, 1}}) {
        SCOPED_TRACE(c.what);
        host.questions.clear();
        if (c.registered) list_returns({}, c.exit_code);
        host.queue_answer(answer::yes);
        EXPECT_EQ(run(), 0);
        EXPECT_TRUE(host.questions.empty());
        EXPECT_EQ(left(), std::vector<bool>(5, true));
    }
}

TEST_F(Deletion, OnlyYesDeletes) {
    for (auto reply : {answer::no, answer::escape}) {
        SCOPED_TRACE(reply);
        host.questions.clear();
        list_returns({1, 3, 5});
        host.queue_answer(reply);
        EXPECT_EQ(run(), 0);
        ASSERT_EQ(host.questions.size(), 1u);
        Bytes question(100, 0);
        auto text = cp("Удалить указанные декларации?");
        std::copy(text.begin(), text.end(), question.begin());
        EXPECT_EQ(host.questions[0], question);
        EXPECT_EQ(Bytes(host.exchange_buffer.begin(), host.exchange_buffer.begin() + 100),
                  question);
        EXPECT_EQ(left(), std::vector<bool>(5, true));
    }
}

// The marked numbers sit in the list with holes; a vanished one is passed over silently, and
// files of the same number with another extension stay.
TEST_F(Deletion, YesDeletesTheMarkedDeclarationFilesOnly) {
    host.temp_root().write(path("doc", 3, "txt"), "note");
    host.temp_root().write(path("doc", 3, "$$$"), "work");
    list_returns({0, 3, 0, 0, 9, 1, 0, 5});
    host.queue_answer(answer::yes);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(left(), (std::vector<bool>{false, true, false, true, false}));
    EXPECT_TRUE(exists("doc", 3, "txt"));
    EXPECT_TRUE(exists("doc", 3, "$$$"));
    EXPECT_TRUE(host.messages.empty());
}

// A name that cannot be deleted (here a folder) does not keep the others.
TEST_F(Deletion, UndeletableFileIsPassedOver) {
    std::filesystem::remove(host.temp_root().at(path("doc", 2)));
    std::filesystem::create_directory(host.temp_root().at(path("doc", 2)));
    list_returns({2, 4});
    host.queue_answer(answer::yes);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(left(), (std::vector<bool>{true, true, true, false, true}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], cp(" Декларация номер 00002 не удалена "));
}

// A declaration open in the editor at another workstation stays, and the operator hears so.
TEST_F(Deletion, ADeclarationOpenElsewhereStays) {
    dos::Files other(host.dos().files.drives());
    auto editing = other.lock(path("doc", 4));
    ASSERT_TRUE(editing.ok());
    list_returns({3, 4});
    host.queue_answer(answer::yes);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(left(), (std::vector<bool>{true, true, false, true, true}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], cp(" Декларация номер 00004 не удалена "));
}

}  // namespace
}  // namespace gtd::test::archive
