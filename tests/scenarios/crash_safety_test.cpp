// Every save of the suite killed (SIGKILL) at each of its steps in turn: afterwards each file
// the save writes holds its old bytes or its new bytes, whole, and the temporaries a kill
// left behind are gone once the next save in their folder has run. Saves of many files say
// what a kill may leave of them as a set: a transfer every declaration whole in doc or in
// arc, an export the old three files, the new three, or three the import refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

#include "formats/dictionary_format.hpp"
#include "formats/scramble.hpp"
#include "platform/dos/save_stop.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Snapshot = std::map<std::string, std::optional<Bytes>>;

// A run that never finishes is a test fault, not a save step: no save takes this many.
constexpr int kMostSteps = 400;

struct SaveRun {
    const char* what;
    std::string keys;
    std::vector<std::string> args;
    std::vector<std::string> files;  // relative to the root, slashes
    // What the files may hold after a kill at a step, beside their bytes before and after
    // the whole save; unset: each file its old bytes or its new ones.
    std::function<void(const Snapshot& old, const Snapshot& saved, const Snapshot& after, int stop)>
        judge = {};
};

class CrashSafety : public Scenario {
  protected:
    Snapshot snapshot(const std::vector<std::string>& files) {
        Snapshot taken;
        for (const auto& file : files) {
            std::ifstream in(root() / file, std::ios::binary);
            taken[file] = in ? std::optional<Bytes>(Bytes(std::istreambuf_iterator<char>(in), {}))
                             : std::nullopt;
        }
        return taken;
    }
    void restore(const Snapshot& old) {
        for (const auto& [file, bytes] : old) {
            if (!bytes) {
                fs::remove(root() / file);
                continue;
            }
            std::ofstream(root() / file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes->data()),
                       static_cast<std::streamsize>(bytes->size()));
        }
    }
    std::vector<std::string> leftovers(const std::vector<std::string>& files) {
        std::vector<std::string> found;
        for (const auto& file : files)
            for (const auto& entry : fs::directory_iterator((root() / file).parent_path()))
                if (entry.path().filename().string().starts_with(".gtd-new-"))
                    found.push_back(entry.path().string());
        return found;
    }

    // Runs the save whole once for its new bytes, then killed at step 1, 2, ... until a run
    // gets through; after each kill every file is the old one or the new one.
    void kill_at_every_step(const SaveRun& save) {
        SCOPED_TRACE(save.what);
        const Snapshot old = snapshot(save.files);
        play(save.keys, save.args);
        const Snapshot saved = snapshot(save.files);
        ASSERT_NE(saved, old) << "the save changed nothing";
        restore(old);

        int steps = 0;
        for (int stop = 1; stop <= kMostSteps; ++stop) {
            const auto played =
                play(save.keys, save.args,
                     {std::string(dos::kSaveStopVariable) + "=" + std::to_string(stop)});
            const Snapshot after = snapshot(save.files);
            if (save.judge)
                save.judge(old, saved, after, stop);
            else
                for (const auto& [file, bytes] : after)
                    EXPECT_TRUE(bytes == old.at(file) || bytes == saved.at(file))
                        << file << " is neither old nor new after a kill at step " << stop;
            restore(old);
            if (played.status != -1) break;  // not killed: every step has been tried
            steps = stop;
        }
        EXPECT_GT(steps, 2) << "the save was never interrupted";
        EXPECT_LT(steps, kMostSteps);
        // The run that got through swept what the last kill left.
        EXPECT_EQ(leftovers(save.files), std::vector<std::string>{});
    }
};

TEST_F(CrashSafety, DeclarationsEditedAndNew) {
    kill_at_every_step(
        {"edited declaration", "Enter \"7\" Esc \"д\"", {"declar", "0"}, {"doc/00001.imd"}});
    kill_at_every_step({"new declaration (a copy)",
                        "Enter Esc \"д\"",
                        {"declar", "3"},
                        {"doc/00004.imd", "cnf/number.cnf"}});
}

// The record editor writes each record as it is made; what is replaced whole is the
// compaction on leaving, which a dictionary not stored in key order gets even unchanged.
TEST_F(CrashSafety, DictionaryCompaction) {
    const fs::path earth = root() / "dat" / "earth.dat";
    std::ifstream in(earth, std::ios::binary);
    auto plain = formats::descrambled(Bytes(std::istreambuf_iterator<char>(in), {}));
    in.close();
    auto header = formats::parse_dictionary_header(plain, plain.size());
    ASSERT_TRUE(header);
    header->order_flag = formats::kOrderAsGiven;
    const auto serialised = header->serialise();
    std::copy(serialised.begin(), serialised.end(), plain.begin());
    const auto stored = formats::scrambled(plain);
    std::ofstream(earth, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(stored.data()),
               static_cast<std::streamsize>(stored.size()));

    const std::string dictionary = keys_to_job("Страны мира", "Справочники");
    ASSERT_FALSE(dictionary.empty());
    kill_at_every_step({"dictionary compaction", dictionary + "Esc", {}, {"dat/earth.dat"}});
}

TEST_F(CrashSafety, SettingsFileAndPaymentTable) {
    const std::string settings = keys_to_job("Параметры печати (cnf\\prnpar.cnf)", "Настройки");
    ASSERT_FALSE(settings.empty());
    kill_at_every_step({"settings file", settings + "\"7\" F9", {}, {"cnf/prnpar.cnf"}});
    kill_at_every_step({"payment table", "Tab \"да \" F9", {"paytyp", "0"}, {"dat/graf.dat"}});
}

TEST_F(CrashSafety, NotebookDayPlanAndPalette) {
    kill_at_every_step(
        {"notebook", "\"Call the broker\" F9", {"_notepd", "0"}, {"dat/notepd.dat"}});
    kill_at_every_step({"day plan",
                        "F4 \"Customs office at ten\" Esc Esc",
                        {"--date", "2026-03-20", "_daybk", "0"},
                        {"dat/20260320.day"}});
    const std::string palette = keys_to_job("Настройка цветов экрана");
    ASSERT_FALSE(palette.empty());
    kill_at_every_step({"palette", palette + "F4 PgDn F9 Esc", {}, {"dat/vga.pal", "dat/ega.pal"}});
}

// The three demo declarations moved into the archive in one run: one group commit.
TEST_F(CrashSafety, ArchiveTransfer) {
    std::vector<std::string> files;
    for (const char* folder : {"doc/", "arc/"})
        for (const char* name : {"00001.imd", "00002.imd", "00003.imd"})
            files.push_back(std::string(folder) + name);
    const auto whole_somewhere = [](const Snapshot& old, const Snapshot&, const Snapshot& after,
                                    int stop) {
        for (const char* name : {"00001.imd", "00002.imd", "00003.imd"}) {
            const auto& original = old.at(std::string("doc/") + name);
            ASSERT_TRUE(original);
            const auto& in_doc = after.at(std::string("doc/") + name);
            const auto& in_arc = after.at(std::string("arc/") + name);
            EXPECT_TRUE(in_doc == original || in_arc == original)
                << name << " is whole neither in doc nor in arc after a kill at step " << stop;
            for (const auto* copy : {&in_doc, &in_arc})
                EXPECT_TRUE(!*copy || *copy == original)
                    << name << " is torn after a kill at step " << stop;
        }
    };
    kill_at_every_step({"archive transfer",
                        "Space Space Space Enter Enter",
                        {"archiv", "0"},
                        files,
                        whole_somewhere});
}

// An export of three declarations over the diskette's last export of one.
TEST_F(CrashSafety, ExportReplacesItsFilesAsASet) {
    ASSERT_EQ(play("Space Enter Enter Enter", {"docout", "0"}).status, 0);
    const std::vector<std::string> set = {"host/a/dorva.ccd", "host/a/dekl.dbf", "host/a/good.dbf"};
    std::vector<std::string> files = set;
    files.push_back("host/a/dorva.set");
    const auto old_or_new_or_refused = [&](const Snapshot& old, const Snapshot& saved,
                                           const Snapshot& after, int stop) {
        bool old_set = true, new_set = true;
        for (const auto& file : set) {
            old_set = old_set && after.at(file) == old.at(file);
            new_set = new_set && after.at(file) == saved.at(file);
        }
        if (old_set || new_set) return;
        // A mixed set: the import says the transfer file is damaged and stores nothing.
        const auto imported = play("Enter Enter screen Enter", {"docin", "0"});
        EXPECT_FALSE(fs::exists(root() / "doc" / "00004.imd"))
            << "a mixed set was imported after a kill at step " << stop;
        fs::remove(root() / "doc" / "00004.imd");
        ASSERT_GE(imported.dumps.size(), 1u);
        EXPECT_TRUE(imported.dumps[0].contains(" Файл dorva.ccd поврежден"))
            << "after a kill at step " << stop << "\n"
            << imported.dumps[0].text();
    };
    kill_at_every_step({"export",
                        "Space Space Space Enter Enter Enter",
                        {"docout", "0"},
                        files,
                        old_or_new_or_refused});
}

}  // namespace
}  // namespace gtd::test
