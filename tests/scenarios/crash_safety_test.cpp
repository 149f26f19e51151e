// Every save of the suite killed (SIGKILL) at each of its steps in turn: afterwards each file
// the save writes holds its old bytes or its new bytes, whole, and the temporaries a kill
// left behind are gone once the next save in their folder has run.
#include <gtest/gtest.h>

#include <fstream>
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

}  // namespace
}  // namespace gtd::test
