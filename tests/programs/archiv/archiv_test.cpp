// Archive transfer and restore: the list of each direction, the files moved unchanged, the
// progress window, and what a failed copy leaves behind.
#include "programs/archiv/archiv.hpp"

#include "fixtures/archive/archive_fixture.hpp"
#include "programs/archiv/transfer.hpp"

namespace gtd::test::archive {
namespace {

struct Direction {
    std::uint16_t mode;
    const char* title;
    const char* from;
    const char* to;
    const char* done;  // the closing message before its count
};
constexpr Direction kDirections[] = {
    {0, " ПЕРЕНОС ДЕКЛАРАЦИЙ В АРХИВ ", "doc", "arc", " Перенесено в архив деклараций: "},
    {1, " ВОССТАНОВЛЕНИЕ ДЕКЛАРАЦИЙ ИЗ АРХИВА ", "arc", "doc",
     " Восстановлено из архива деклараций: "},
};

std::string digits_of(std::uint16_t number) {
    const auto digits = formats::number_digits(number);
    return std::string(digits.begin(), digits.end());
}
Bytes progress(std::uint16_t number) {
    return cp866::encode(" Обрабатывается декларация номер " + digits_of(number) + " ");
}

class Transfer : public ArchiveTest, public testing::WithParamInterface<Direction> {
  protected:
    const Direction& d() const { return GetParam(); }
    Bytes done(int count) const { return cp(d().done + std::to_string(count) + " "); }
    int run() {
        host.mode = d().mode;
        return docs::archiv_main(host);
    }
};

TEST_P(Transfer, MovesTheMarkedDeclarationsUnchanged) {
    for (std::uint16_t n : {2, 7, 40000}) store(d().from, n, content(n, 'a'));
    store(d().from, 9, content(9, 'a', 100));  // not marked
    list_returns({0, 7, 0, 40000, 2});
    EXPECT_EQ(run(), 0);

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mode, formats::kMarkSeveral);
    EXPECT_EQ(requests[0].title, cp(d().title));
    EXPECT_EQ(requests[0].directory, d().from);
    for (std::uint16_t n : {2, 7, 40000}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(exists(d().from, n));
        EXPECT_EQ(stored(d().to, n), content(n, 'a'));
        EXPECT_FALSE(exists(d().to, n, "$$$"));
    }
    EXPECT_TRUE(exists(d().from, 9));
    EXPECT_FALSE(exists(d().to, 9));
    // One progress window, its text renewed for each number in slot order.
    EXPECT_EQ(host.progress_texts, (std::vector<Bytes>{progress(7), progress(40000), progress(2)}));
    EXPECT_EQ(host.closed_windows, 1);
    EXPECT_EQ(host.messages, (std::vector<Bytes>{done(3)}));
}

// An empty file and one of exactly one copy block come over byte for byte.
TEST_P(Transfer, CopiesBlockEdges) {
    store(d().from, 1, {});
    store(d().from, 2, content(2, 'a', docs::kTransferBlock));
    store(d().from, 3, content(3, 'a', docs::kTransferBlock + 1));
    list_returns({1, 2, 3});
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(exists(d().to, 1));
    EXPECT_EQ(stored(d().to, 1), Bytes{});
    EXPECT_EQ(stored(d().to, 2), content(2, 'a', docs::kTransferBlock));
    EXPECT_EQ(stored(d().to, 3), content(3, 'a', docs::kTransferBlock + 1));
}

// A number already stored in the target directory is replaced by the declaration moved there.
TEST_P(Transfer, ExistingTargetIsReplaced) {
    store(d().from, 5, content(5, 'a'));
    store(d().to, 5, content(5, 'b', 3000));
    list_returns({5});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(stored(d().to, 5), content(5, 'a'));
    EXPECT_FALSE(exists(d().from, 5));
}

TEST_P(Transfer, NothingChosenOpensNoWindow) {
    store(d().from, 5, content(5, 'a'));
    list_returns({});
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(host.progress_texts.empty());
    EXPECT_EQ(host.closed_windows, 0);
    EXPECT_TRUE(exists(d().from, 5));
}

// A source gone meanwhile: the operator is told, the next number is still moved.
TEST_P(Transfer, MissingSourceIsReportedAndTheRestMoved) {
    store(d().from, 6, content(6, 'a'));
    list_returns({4, 6});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.messages,
              (std::vector<Bytes>{cp(" Декларация номер 00004 не перенесена "), done(1)}));
    EXPECT_FALSE(exists(d().to, 4));
    EXPECT_EQ(stored(d().to, 6), content(6, 'a'));
    EXPECT_EQ(host.progress_texts, (std::vector<Bytes>{progress(4), progress(6)}));
    EXPECT_EQ(host.closed_windows, 1);
}

// A copy that fails part-way (full disk) or cannot be made keeps the source, leaves a
// declaration stored under the target's name as it was, and no work file behind.
TEST_P(Transfer, FailedCopyLosesNothing) {
    struct Case {
        const char* what;
        bool disk_full;
    };
    for (auto c : {Case{"disk full", true}, Case{"target cannot be created", false}}) {
        SCOPED_TRACE(c.what);
        host.messages.clear();
        store(d().from, 8, content(8, 'a'));
        const auto target = host.temp_root().at(path(d().to, 8));
        if (c.disk_full) {
            store(d().to, 8, content(8, 'b', 3000));
            host.dos().files.limit_writes(3000);
        } else {
            std::filesystem::remove(target);
            std::filesystem::create_directory(target);
        }
        list_returns({8});
        EXPECT_EQ(run(), 0);
        host.dos().files.limit_writes(std::nullopt);
        EXPECT_EQ(stored(d().from, 8), content(8, 'a'));
        if (c.disk_full) {
            EXPECT_EQ(stored(d().to, 8), content(8, 'b', 3000));
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(target));
            std::filesystem::remove(target);
        }
        // Nothing but the declarations themselves in the folder.
        std::size_t entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(target.parent_path()))
            entries += entry.path().filename().string().starts_with(".gtd-new-");
        EXPECT_EQ(entries, 0u);
        // A differing copy under the target's name is named before the transfer, then the
        // failed move, then the closing message.
        ASSERT_EQ(host.messages.size(), c.disk_full ? 3u : 2u);
        EXPECT_EQ(host.messages.end()[-2], cp(" Декларация номер 00008 не перенесена "));
        EXPECT_EQ(host.messages.back(), done(0));
    }
}

// A transfer killed between a copy and the deletion of its source leaves a declaration in
// both folders: the next transfer deletes the identical copy in its source folder and names a
// differing pair, which it keeps.
TEST_P(Transfer, ADeclarationLeftInBothFoldersIsSettledFirst) {
    store(d().from, 5, content(5, 'a'));
    store(d().to, 5, content(5, 'a'));
    store(d().from, 6, content(6, 'a'));
    store(d().to, 6, content(6, 'b'));
    store(d().from, 7, content(7, 'a'));
    list_returns({7});
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(exists(d().from, 5));
    EXPECT_EQ(stored(d().to, 5), content(5, 'a'));
    EXPECT_EQ(stored(d().from, 6), content(6, 'a'));
    EXPECT_EQ(stored(d().to, 6), content(6, 'b'));
    EXPECT_EQ(stored(d().to, 7), content(7, 'a'));
    EXPECT_EQ(host.messages,
              (std::vector<Bytes>{cp(" Декларация номер 00006 есть в doc и в arc; копии различны "),
                                  done(1)}));
}

// A declaration open in the editor at another workstation is neither moved nor replaced: the
// operator is told its number and the others are moved.

// A declaration open in the editor at another workstation is not moved.
TEST_P(Transfer, ADeclarationOpenElsewhereStays) {
    for (bool source_open : {true, false}) {
        SCOPED_TRACE(source_open ? "the source open" : "the target open");
        host.messages.clear();
        store(d().from, 6, content(6, 'a'));
        store(d().to, 6, content(6, 'b'));
        store(d().from, 7, content(7, 'a'));
        dos::Files other(host.dos().files.drives());
        auto editing = other.lock(path(source_open ? d().from : d().to, 6));
        ASSERT_TRUE(editing.ok());
        list_returns({6, 7});
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(stored(d().from, 6), content(6, 'a'));
        EXPECT_EQ(stored(d().to, 6), content(6, 'b'));
        EXPECT_EQ(stored(d().to, 7), content(7, 'a'));
        EXPECT_FALSE(exists(d().from, 7));
        EXPECT_EQ(host.messages,
                  (std::vector<Bytes>{
                      cp(" Декларация номер 00006 открыта на другом рабочем месте "), done(1)}));
    }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, Transfer, testing::ValuesIn(kDirections),
                         [](const auto& info) {
                             return std::string(info.param.mode == 0 ? "ToArchive" : "FromArchive");
                         });

class TransferStart : public ArchiveTest {};

// A start mode above 1 and a host too old end before the list.
TEST_F(TransferStart, EndsBeforeTheList) {
    struct Case {
        const char* what;
        std::uint16_t mode, version;
        int exit_code;
    };
    for (auto c : {Case{"mode 2", 2, 4, 0}, Case{"mode FFFFh", 0xFFFF, 4, 0},
                   Case{"host version 1", 0, 1, 1}, Case{"no host", 0, 0, 1}}) {
        SCOPED_TRACE(c.what);
        list_returns({1});
        store("doc", 1, content(1, 'a'));
        host.mode = c.mode;
        host.version = c.version;
        EXPECT_EQ(docs::archiv_main(host), c.exit_code);
        EXPECT_TRUE(requests.empty());
        EXPECT_TRUE(exists("doc", 1));
    }
    host.version = 2;
    host.mode = 0;
    EXPECT_EQ(docs::archiv_main(host), 0);
    EXPECT_EQ(requests.size(), 1u);
}

}  // namespace
}  // namespace gtd::test::archive
