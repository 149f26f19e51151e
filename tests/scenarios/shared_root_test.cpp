// Several workstations on one root: eight creating declarations at once get eight numbers
// and eight whole files; a declaration open at one workstation is only shown at another, and
// neither deleted nor archived there.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "formats/declaration_file.hpp"
#include "platform/dos/files.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class SharedRoot : public Scenario {
  protected:
    // The path is relative to the demo root, and a missing file gives no bytes.
    Bytes read(const fs::path& relative) {
        std::ifstream in(root() / relative, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::set<std::string> declarations() {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(root() / "doc"))
            if (entry.path().extension() == ".imd") names.insert(entry.path().filename());
        return names;
    }
};

TEST_F(SharedRoot, EightWorkstationsCreatingDeclarationsAtOnceGetEightWholeFiles) {
    constexpr int kWorkstations = 8;
    constexpr int kRounds = 3;
    // All workstations share this one key file, which they only read.
    const auto keys = scratch_.path() / "copy.keys";
    std::ofstream(keys) << "Enter Esc \"д\"";  // a copy of the first declaration, saved
    // This call also builds the root before any thread exists. root() builds on first use without
    // a lock, so the threads below must find it ready.
    std::size_t expected = declarations().size();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // Sized in advance so that each thread writes an element of its own and nothing moves; -2
        // stays visible if a thread stored no status.
        std::vector<int> status(kWorkstations, -2);
        std::vector<std::thread> workstations;
        for (int w = 0; w < kWorkstations; ++w)
            workstations.emplace_back([&, w] {
                // run_gtd is called directly because play() changes the fixture's run counter,
                // which the threads would share.
                status[w] = run_gtd({"--root", root().string(), "--headless", "--keys",
                                     keys.string(), "declar", "3"})
                                .status;
            });
        // The statuses and the folder are read only after all eight runs have ended.
        for (auto& w : workstations) w.join();
        for (int w = 0; w < kWorkstations; ++w) EXPECT_EQ(status[w], 0) << w;
        expected += kWorkstations;
        const auto names = declarations();
        // Two runs that took the same number would leave one file for both, and the count would
        // fall short. With three declarations at the start, the rounds must end at 11, 19 and 27.
        ASSERT_EQ(names.size(), expected);
        for (const auto& name : names) {
            // The count alone would accept a half-written file, so the contents of old and new
            // files alike are decoded in each round.
            const auto d = formats::decode_declaration(read(fs::path("doc") / name));
            ASSERT_TRUE(d) << name;
            EXPECT_TRUE(formats::records_sealed(d->header, d->items)) << name;
        }
    }
    for (const auto& entry : fs::directory_iterator(root() / "doc"))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".gtd-new-")) << entry.path();
}

TEST_F(SharedRoot, ADeclarationOpenElsewhereIsOnlyShown) {
    const Bytes stored = read("doc/00001.imd");
    // This process is the workstation that has declaration 1 open in its editor.
    dos::Files workstation(dos::DriveMap{root(), {}, {}});
    // The lock is held by this process while gtd runs as another, and it lasts through the next
    // three runs until release().
    auto editing = workstation.lock("doc\\00001.imd");
    ASSERT_TRUE(editing.ok());

    // The dump is taken while the notice stands, before "н" answers it.
    auto left = play("Enter screen \"н\"", {"declar", "0"});
    EXPECT_EQ(left.status, 0) << left.err;
    ASSERT_FALSE(left.dumps.empty());
    EXPECT_TRUE(left.dumps.front().contains("Декларация открыта на другом рабочем месте."))
        << left.dumps.front().text();

    // Viewed, changed on screen and left: no save question, nothing written.
    auto viewed = play("Enter \"д\" \"7\" Esc", {"declar", "0"});
    EXPECT_EQ(viewed.status, 0) << viewed.err;
    // The whole file is compared, so even a rewrite that changed one byte would show.
    EXPECT_EQ(read("doc/00001.imd"), stored);

    auto kept = play("Space Enter \"д\" screen Enter", {"docdel", "0"});
    EXPECT_EQ(kept.status, 0) << kept.err;
    // The script asks for one dump and the run may end with another, so the message is looked for
    // in all of them.
    EXPECT_TRUE(std::any_of(kept.dumps.begin(), kept.dumps.end(), [](const Dump& d) {
        return d.contains("Декларация номер 00001 не удалена");
    })) << kept.final_screen().text();
    EXPECT_EQ(read("doc/00001.imd"), stored);

    // The counter-check: with the lock gone, an edit of the same declaration must reach the disk.
    // Without it, the unchanged bytes above could just mean that the keys never edit anything.
    editing.value.release();
    auto saved = play("Enter \"7\" Esc \"д\"", {"declar", "0"});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_NE(read("doc/00001.imd"), stored);
}

}  // namespace
}  // namespace gtd::test
