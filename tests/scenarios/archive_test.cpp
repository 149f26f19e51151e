// Deletion and archive transfer run from the command line through the real declaration list,
// on declarations written into the demo root.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixtures/declaration_list.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;

// Plays key scripts against the declaration list and judges each run by its screen dumps and by
// which declaration files are left in doc and arc. A test calls declarations() first, so that
// numbers and list rows are known.
class ArchiveScenario : public Scenario {
  protected:
    // doc holds declarations 1..count, arc nothing.
    void declarations(int count) {
        // Both directories are emptied of .imd files, otherwise declarations of the demo root
        // would add rows and shift the ones the key scripts count on.
        for (const char* dir : {"doc", "arc"})
            for (const auto& entry : fs::directory_iterator(root() / dir))
                if (entry.path().extension() == ".imd") fs::remove(entry.path());
        dolist::write_types(root());
        dolist::write_declarations(root(), count);
    }
    fs::path file(const char* dir, int number) {
        return root() / dir / (dolist::number_text(number) + ".imd");
    }
    // Reads in binary mode so that transfers can be compared byte for byte. A file that can't be
    // opened gives an empty vector, not an error.
    std::vector<std::uint8_t> bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Element n - 1 tells whether declaration n exists: with 1 and 3 deleted out of four the
    // result is false, true, false, true.
    std::vector<bool> in(const char* dir, int count) {
        std::vector<bool> present;
        for (int n = 1; n <= count; ++n) present.push_back(fs::exists(file(dir, n)));
        return present;
    }
};

// Declarations 1 and 3 marked; "н" keeps them, "д" deletes exactly them.
TEST_F(ArchiveScenario, DeletionAsksOnceThenDeletesTheMarked) {
    declarations(4);
    // Space marks a row and moves on to the next: from row 1 it marks 1 and goes to 2, Down goes
    // to 3, and the second Space marks 3.
    auto kept = play("Space Down Space Enter screen \"н\"", {"docdel", "0"});
    EXPECT_EQ(kept.status, 0) << kept.err;
    ASSERT_GE(kept.dumps.size(), 1u);
    EXPECT_TRUE(kept.dumps[0].contains("Удалить указанные декларации?")) << kept.dumps[0].text();
    EXPECT_EQ(in("doc", 4), std::vector<bool>(4, true));

    // The same keys reach the same rows only because the refused run left all four declarations in
    // place.
    auto deleted = play("Space Down Space Enter \"д\"", {"docdel", "0"});
    EXPECT_EQ(deleted.status, 0) << deleted.err;
    EXPECT_EQ(in("doc", 4), (std::vector<bool>{false, true, false, true}));
}

// Esc in the list: its title was the program's, nothing changes.
TEST_F(ArchiveScenario, EscInTheListChangesNothing) {
    declarations(2);
    struct Case {
        const char* program;
        const char* mode;
        const char* title;
    };
    for (auto c : {Case{"docdel", "0", " УДАЛЕНИЕ НЕНУЖНЫХ ДЕКЛАРАЦИЙ "},
                   Case{"archiv", "0", " ПЕРЕНОС ДЕКЛАРАЦИЙ В АРХИВ "}}) {
        SCOPED_TRACE(c.program);
        // A row is marked before Esc, so the test also shows that a mark alone moves or deletes
        // nothing. The dump at index 0 is taken while the list is still open.
        auto played = play("Space screen Esc", {c.program, c.mode});
        EXPECT_EQ(played.status, 0) << played.err;
        ASSERT_GE(played.dumps.size(), 2u);
        EXPECT_TRUE(played.dumps[0].contains(c.title)) << played.dumps[0].text();
        EXPECT_EQ(in("doc", 2), std::vector<bool>(2, true));
        EXPECT_EQ(in("arc", 2), std::vector<bool>(2, false));
    }
}

// Into the archive and back: the file travels byte for byte, the list of arc shows it.
TEST_F(ArchiveScenario, TransferAndRestore) {
    declarations(3);
    // Read before the transfer, because the file leaves doc and this copy is what both directions
    // are compared with.
    const auto second = bytes(file("doc", 2));
    // Each run ends saying how many declarations it moved.
    auto moved = play("Down Space Enter screen Enter", {"archiv", "0"});
    EXPECT_EQ(moved.status, 0) << moved.err;
    EXPECT_EQ(in("doc", 3), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(bytes(file("arc", 2)), second);
    ASSERT_GE(moved.dumps.size(), 2u);
    EXPECT_TRUE(moved.dumps[0].contains(" Перенесено в архив деклараций: 1 "))
        << moved.dumps[0].text();
    // The progress text must be gone from the screen by the time the count is shown.
    EXPECT_FALSE(moved.dumps[0].contains("Обрабатывается")) << moved.dumps[0].text();

    // Nothing is marked here: Enter takes the row under the cursor, the only declaration in arc.
    // The second Enter answers the closing message.
    auto restored = play("screen Enter screen Enter", {"archiv", "1"});
    EXPECT_EQ(restored.status, 0) << restored.err;
    ASSERT_GE(restored.dumps.size(), 1u);
    EXPECT_TRUE(restored.dumps[0].contains(" ВОССТАНОВЛЕНИЕ ДЕКЛАРАЦИЙ ИЗ АРХИВА "))
        << restored.dumps[0].text();
    EXPECT_TRUE(restored.dumps[0].contains("00002│")) << restored.dumps[0].text();
    EXPECT_TRUE(restored.dumps[1].contains(" Восстановлено из архива деклараций: 1 "))
        << restored.dumps[1].text();
    EXPECT_EQ(bytes(file("doc", 2)), second);
    // Restoring moves the file, so no copy may stay behind in arc.
    EXPECT_FALSE(fs::exists(file("arc", 2)));
}

TEST_F(ArchiveScenario, ModeTwoEndsAtOnce) {
    declarations(1);
    // The script holds no keys, so the run has to end without any input from the list.
    auto played = play("", {"archiv", "2"});
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_TRUE(fs::exists(file("doc", 1)));
}

TEST_F(ArchiveScenario, JobsInTheMainMenu) {
    // Only the way to each job through the menu is checked; the jobs themselves are not started.
    for (const char* job : {"Удаление деклараций", "Перенос деклараций в архив",
                            "Восстановление деклараций из архива"})
        EXPECT_FALSE(keys_to_job(job).empty()) << job;
}

}  // namespace
}  // namespace gtd::test
