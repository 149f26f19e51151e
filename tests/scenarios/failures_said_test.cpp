// Every failure said: a fatal end is named on standard error, and a save on a full or
// read-only disk tells the operator and keeps the stored file.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "formats/declaration_file.hpp"
#include "formats/declaration_header.hpp"
#include "platform/dos/files.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// An unreadable or missing file gives an empty vector, so comparing with bytes read earlier also
// notices a file that has vanished.
Bytes read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Searches all the dumps of a run, because a message is gone from the final screen once a later
// key has dismissed it.
bool shown(const Played& played, std::string_view text) {
    return std::any_of(played.dumps.begin(), played.dumps.end(),
                       [&](const Dump& d) { return d.contains(text); });
}

// A folder mounted over for one test; the test is skipped where the machine allows no mount.
class Mount {
  public:
    // Does not throw when the mount is refused, for instance for lack of privileges. The caller
    // must ask mounted() before relying on it.
    Mount(const char* source, const fs::path& target, const char* type, unsigned long flags,
          const char* options)
        : target_(target) {
        mounted_ = ::mount(source, target.c_str(), type, flags, options) == 0;
    }
    ~Mount() {
        // A lazy unmount takes the folder out of the tree at once even if something still holds a
        // file in it open, so the original contents are back for whatever runs next.
        if (mounted_) ::umount2(target_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

  private:
    fs::path target_;
    bool mounted_ = false;
};

using FailuresSaid = Scenario;

TEST_F(FailuresSaid, AFatalEndIsNamedOnStandardError) {
    // Takes away a file that the program needs at its start. No keys are played, since the run is
    // expected to end before it could use them.
    fs::remove(root() / "cnf" / "system.cnf");
    const auto played = play("", {"declar", "1"});
    EXPECT_EQ(played.status, 1);
    EXPECT_NE(played.err.find("gtd: declar: cannot open cnf\\system.cnf (file not found)"),
              std::string::npos)
        << played.err;
}

// doc on a small file system that is full: the save is refused with the message and the
// declaration and the folder stay as they were.
TEST_F(FailuresSaid, AFullDiskKeepsTheDeclaration) {
    const fs::path doc = root() / "doc";
    const fs::path kept = scratch_.path() / "doc";
    // The copy has to be made before the mount, which hides the original doc. It is then copied
    // back onto the empty tmpfs, so the real folder beneath is not touched by the test.
    fs::copy(doc, kept);
    // The small size limit lets the filler below use up the space after a few dozen writes.
    Mount tmpfs("tmpfs", doc, "tmpfs", 0, "size=64k");
    if (!tmpfs.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    fs::copy(kept, doc);
    {
        std::ofstream filler(doc / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        // Writes 1 KB blocks until the stream reports failure, which is how the full disk shows.
        // The loop needs no body.
        while (filler.write(block.data(), block.size())) {
        }
    }
    const Bytes stored = read_bytes(doc / "00001.imd");
    // Types a 7 into the first declaration and answers "д" to save. The dump is taken while the
    // error is up, then Esc and "н" leave without saving.
    const auto edited = play("Enter \"7\" Esc \"д\" screen Esc \"н\"", {"declar", "0"});
    EXPECT_TRUE(shown(edited, "Ошибка записи декларации на диск")) << edited.final_screen().text();
    EXPECT_EQ(read_bytes(doc / "00001.imd"), stored);
    // The same refusal for a declaration that has no file yet. With three in the demo the new one
    // would be 00004, and a failed save must not leave even an incomplete file under that number.
    const auto copied = play("Enter Esc \"д\" screen Esc \"н\"", {"declar", "3"});
    EXPECT_TRUE(shown(copied, "Ошибка записи декларации на диск")) << copied.final_screen().text();
    EXPECT_FALSE(fs::exists(doc / "00004.imd"));
    // A save that fails must also clear away its temporary file, which would otherwise keep
    // occupying space on the full disk.
    for (const auto& entry : fs::directory_iterator(doc))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".gtd-new-")) << entry.path();
}

// The whole root mounted read-only: the programs open, and each save says it failed.
TEST_F(FailuresSaid, AReadOnlyRootSaysEverySaveFailed) {
    // A second path to the same root. The read-only flag will hold for this path alone, so root()
    // and the scratch files for keys and screens stay writable.
    const fs::path ro = scratch_.path() / "read-only";
    fs::create_directory(ro);
    const std::string notebook = "\"Call the broker\" F9 screen Esc Esc";
    play(notebook, {"_notepd", "0"});  // the notebook exists before the root turns read-only
    const Bytes stored_notebook = read_bytes(root() / "dat" / "notepd.dat");
    // Two calls are needed because Linux ignores the read-only flag when a bind mount is first
    // made and applies it on a remount. The remount alters the existing mount instead of adding
    // another.
    Mount bind(root().c_str(), ro, nullptr, MS_BIND, nullptr);
    if (!bind.mounted()) GTEST_SKIP() << "no bind mount here";
    Mount read_only(nullptr, ro, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr);
    if (!read_only.mounted()) GTEST_SKIP() << "no read-only remount here";

    // Does the work of play() for the read-only path: writes the keys to a file, runs gtd headless
    // on ro and parses the screens it dumped.
    const auto run = [&](std::string_view keys, std::vector<std::string> args) {
        const auto keys_file = scratch_.path() / "ro.keys";
        std::ofstream(keys_file) << keys;
        const auto screens = scratch_.path() / "ro.screens";
        // Without this, a run that wrote no screens would be judged by those of the case before
        // it.
        fs::remove(screens);
        std::vector<std::string> argv = {"--root",           ro.string(), "--headless",    "--keys",
                                         keys_file.string(), "--screens", screens.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto result = run_gtd(argv);
        std::ifstream in(screens, std::ios::binary);
        return Played{result.status, result.err,
                      parse_dumps(std::string(std::istreambuf_iterator<char>(in), {}))};
    };
    // In each case the keys attempt a write and take the dump before the message is dismissed.
    struct Case {
        const char* what;
        std::string keys;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"notebook",
         "\"Again\" F9 screen Esc Esc",
         {"_notepd", "0"},
         "Ошибка записи записной книжки"},
        {"host settings", "Space F9 screen Esc Esc", {"_prefs", "0"}, "Ошибка записи на диск"},
        {"edited declaration",
         "Enter \"7\" Esc \"д\" screen Esc \"н\"",
         {"declar", "0"},
         "Ошибка записи декларации на диск"},
        {"deletion",
         "Space Enter \"д\" screen Enter",
         {"docdel", "0"},
         "Декларация номер 00001 не удалена"},
        {"day plan",
         "F4 \"Customs at ten\" Esc screen Esc Esc",
         {"_daybk", "0"},
         "План дня не записан на диск"},
    };
    for (const auto& c : cases) {
        const auto played = run(c.keys, c.args);
        EXPECT_TRUE(shown(played, c.message)) << c.what << "\n" << played.final_screen().text();
    }
    // The messages alone do not prove that nothing changed, so the notebook's bytes and the
    // declaration chosen for deletion are checked as well.
    EXPECT_EQ(read_bytes(ro / "dat" / "notepd.dat"), stored_notebook);
    EXPECT_TRUE(fs::exists(ro / "doc" / "00001.imd"));
}

// host\spool read-only: no print job can be spooled. Every print says so, and Ctrl-F neither
// saves an order it could not print nor refers to one from box C.
TEST_F(FailuresSaid, APrintThatCannotBeSpooledIsSaid) {
    // Both documents must be stored while the spool is still writable, since later cases print
    // them. It also makes 00002 the next payment order number, the one that must not appear.
    ASSERT_EQ(play("F10", {"declar", "10"}).status, 0);  // payment order 00001
    ASSERT_EQ(play("F10", {"invoic", "0"}).status, 0);   // invoice 00001
    // Joins the 20 bytes at the number field of box C's four lines in declaration 3, 80 bytes in
    // all, so that one comparison covers them. If the file cannot be read the expectation fails, d
    // is null and the result is empty.
    const auto box_c = [&] {
        dos::Files files(dos::DriveMap{root(), {}, {}});
        auto read = formats::read_declaration(files, 3);
        EXPECT_TRUE(read.ok());
        const formats::Declaration* d = read.ok() ? &read.value : nullptr;
        Bytes lines;
        for (int k = 1; d && k <= 4; ++k) {
            const auto c = formats::box_c_line(k);
            const auto field = std::span(d->header).subspan(c.number.offset, 20);
            lines.insert(lines.end(), field.begin(), field.end());
        }
        return lines;
    };
    const Bytes references = box_c();
    const fs::path spool = root() / "host" / "spool";
    fs::create_directories(spool);
    // Binding the folder onto itself turns it into a mount point that can be made read-only
    // separately. The rest of the root stays writable, so the errors come from spooling and an
    // order saved by mistake would really show up in doc.
    Mount bind(spool.c_str(), spool, nullptr, MS_BIND, nullptr);
    if (!bind.mounted()) GTEST_SKIP() << "no bind mount here";
    Mount read_only(nullptr, spool, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr);
    if (!read_only.mounted()) GTEST_SKIP() << "no read-only remount here";

    // The Ctrl-F case goes down twice to open the third declaration, the one box_c reads.
    struct Case {
        const char* what;
        std::string keys;
        std::vector<std::string> args;
    } cases[] = {
        {"a declaration, Ctrl-P", "Enter wait 1 Ctrl-P screen Enter Esc \"н\"", {"declar", "0"}},
        {"a declaration, F5 and the first line",
         "Enter wait 1 F5 Enter screen Enter Esc \"н\"",
         {"declar", "0"}},
        {"box B's orders, Ctrl-F",
         "Down Down Enter Ctrl-F \"1\" Enter screen Enter Esc \"д\"",
         {"declar", "0"}},
        {"three declarations, start mode 9 (said once)",
         "Space Space Space Enter wait 1 screen Enter",
         {"declar", "9"}},
        {"a payment order, start mode 13", "Enter \"1\" Enter screen Enter", {"declar", "13"}},
        {"an invoice, start mode 3", "Enter screen Enter", {"invoic", "3"}},
        {"the rate report, F2", "F2 \"8471\" Tab F9 screen Enter Esc", {"_ratset", "0"}},
    };
    for (const auto& c : cases) {
        const auto played = play(c.keys, c.args);
        EXPECT_EQ(played.status, 0) << c.what << "\n" << played.err;
        // Has to stop the test here: with fewer than two dumps the unsigned subtraction below
        // would wrap round and index far outside the vector.
        ASSERT_GE(played.dumps.size(), 2u) << c.what;
        // The last dump is the final screen, so the one before it is what "screen" took while the
        // message was up. With two dumps that is index 0.
        const Dump& said = played.dumps[played.dumps.size() - 2];
        EXPECT_TRUE(said.contains(" Ошибка записи на диск ")) << c.what << "\n" << said.text();
    }
    EXPECT_FALSE(fs::exists(root() / "doc" / "00002.imp"));
    EXPECT_EQ(box_c(), references);
}

// A damaged declaration no longer ends the list: it opens to the read error and is deleted.
TEST_F(FailuresSaid, ADamagedDeclarationOpensToTheReadErrorAndIsDeleted) {
    // Leaves a single byte, too short to hold a header, in place of the second declaration.
    std::ofstream(root() / "doc" / "00002.imd", std::ios::binary | std::ios::trunc) << "x";
    const auto opened = play("Down Enter screen Enter", {"declar", "0"});
    EXPECT_EQ(opened.status, 0) << opened.err;
    EXPECT_TRUE(shown(opened, "Ошибка чтения декларации с диска")) << opened.final_screen().text();
    // Space marks the damaged entry and "д" confirms. Deleting must work without being able to
    // read the file, and must leave its neighbour 00001 alone.
    const auto deleted = play("Down Space Enter \"д\"", {"docdel", "0"});
    EXPECT_EQ(deleted.status, 0) << deleted.err;
    EXPECT_FALSE(fs::exists(root() / "doc" / "00002.imd"));
    EXPECT_TRUE(fs::exists(root() / "doc" / "00001.imd"));
}

}  // namespace
}  // namespace gtd::test
