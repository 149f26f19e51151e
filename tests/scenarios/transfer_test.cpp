// Diskette work through the binary: the electronic copy of start mode 6, and declarations
// exported on one installation and imported on another, then opened in the form there.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "formats/declaration_file.hpp"
#include "formats/scramble.hpp"
#include "platform/text/cp866.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;

// A file that does not open gives an empty vector, so callers check the size or the decoded result
// before they use offsets.
std::vector<std::uint8_t> bytes_of_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The extension is compared in lower case as it stands on the host. Directory order is
// unspecified, so callers first make sure there is exactly one file before taking files[0].
std::vector<fs::path> copy_files(const fs::path& drive) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(drive))
        if (e.path().extension() == ".ccd") found.push_back(e.path());
    return found;
}

// A file's name as the messages spell it, in capitals.
std::string spelled(const fs::path& file) {
    std::string name = file.filename().string();
    // Only a to z are shifted, whatever the locale; digits and the dot stay as they are.
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

using TransferScenario = Scenario;

TEST_F(TransferScenario, ElectronicCopyOfThreeDeclarationsToDriveA) {
    // Three Space keys mark three declarations. The screen is dumped while the closing message is
    // up, and the last Enter dismisses it.
    auto played = play("Space Space Space Enter Enter screen Enter", {"declar", "6"});
    ASSERT_EQ(played.status, 0) << played.err;
    const auto files = copy_files(root() / "host" / "a");
    ASSERT_EQ(files.size(), 1u);
    // The run ends saying what it wrote.
    ASSERT_GE(played.dumps.size(), 1u);
    EXPECT_TRUE(played.dumps[0].contains(" Записано деклараций: 3 ")) << played.dumps[0].text();
    EXPECT_TRUE(played.dumps[0].contains(" Файл A:\\" + spelled(files[0]) + " "))
        << played.dumps[0].text();
    const auto copy = bytes_of_file(files[0]);
    // Guards the fixed offsets read below, the furthest of which ends at byte 28.
    ASSERT_GT(copy.size(), 62u);
    EXPECT_EQ(std::string(copy.begin(), copy.begin() + 6), "CB 3.1");
    // The count stands right-aligned in six columns from byte 22: five blanks and the digit for
    // three declarations.
    EXPECT_EQ(std::string(copy.begin() + 22, copy.begin() + 28), "     3");
    // The working files of the copy must be gone from dat once the run has ended.
    for (const char* work : {"ccmf.inp", "ccmf.out", "task.exe"})
        EXPECT_FALSE(fs::exists(root() / "dat" / work)) << work;
}

TEST_F(TransferScenario, AWriteProtectedDisketteAsksAndNothingIsWritten) {
    // The temporary stream creates an empty file and closes it within this statement, so the mark
    // is in place before the program starts.
    std::ofstream(root() / "host" / "a" / ".write-protect");
    // The answer no to the repeated question ends the run normally, with status 0 and not an
    // error.
    auto played = play("Space Space Space Enter Enter screen \"н\"", {"declar", "6"});
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 1u);
    EXPECT_TRUE(played.dumps[0].contains("Дискета защищена от записи; повторить попытку?"))
        << played.dumps[0].text();
    EXPECT_TRUE(copy_files(root() / "host" / "a").empty());
}

// F7 in the form: the declaration written as it stands, copied, and back in the form.
TEST_F(TransferScenario, F7InTheFormWritesTheCopyAndGoesOnEditing) {
    // Down in the key script moves to the second declaration, which is this file.
    const auto file = root() / "doc" / "00002.imd";
    auto played = play("Down Enter screen F7 Enter screen Enter screen Esc \"н\"", {"declar", "0"});
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 3u);
    EXPECT_TRUE(played.dumps[1].contains(" Записано деклараций: 1 ")) << played.dumps[1].text();
    // The first dump is the form before F7 and the third the form after the message is dismissed;
    // equal rows show that editing resumes on the same screen.
    EXPECT_EQ(played.dumps[2].lines, played.dumps[0].lines);
    const auto files = copy_files(root() / "host" / "a");
    ASSERT_EQ(files.size(), 1u);
    const auto copy = bytes_of_file(files[0]);
    ASSERT_GT(copy.size(), 62u);
    EXPECT_EQ(std::string(copy.begin() + 22, copy.begin() + 28), "     1");
    // The form was left without saving, so what is decoded here is what F7 wrote; its records must
    // carry valid seals.
    const auto written = formats::decode_declaration(bytes_of_file(file));
    ASSERT_TRUE(written);
    EXPECT_TRUE(formats::records_sealed(written->header, written->items));
}

// F7 on a new declaration: written for the copy under the number it shows, then gone again;
// the counter is not touched.
TEST_F(TransferScenario, F7OnANewDeclarationLeavesNoFileAndTheCounterAsItWas) {
    // Only the names are compared: a file written for the copy and left behind would show up as an
    // extra path.
    std::set<fs::path> before;
    for (const auto& e : fs::directory_iterator(root() / "doc")) before.insert(e.path());
    const auto counter = bytes_of_file(root() / "cnf" / "number.cnf");
    auto played = play("Enter F7 Enter Enter Esc \"н\"", {"declar", "1"});
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(copy_files(root() / "host" / "a").size(), 1u);
    std::set<fs::path> after;
    for (const auto& e : fs::directory_iterator(root() / "doc")) after.insert(e.path());
    EXPECT_EQ(after, before);
    EXPECT_EQ(bytes_of_file(root() / "cnf" / "number.cnf"), counter);
}

// The declarations of this root's doc folder, by number.
std::map<std::uint16_t, formats::Declaration> stored(const fs::path& root) {
    // The map keeps the numbers ascending. The test below relies on this to pair imported
    // declarations with originals and to find their place in the list.
    std::map<std::uint16_t, formats::Declaration> found;
    for (const auto& e : fs::directory_iterator(root / "doc")) {
        if (e.path().extension() != ".imd") continue;
        // A file that does not decode is left out, so a damaged declaration shows up as a wrong
        // count.
        auto d = formats::decode_declaration(bytes_of_file(e.path()));
        // The name gives the key: 00002.imd has the stem 00002, which is read as decimal 2.
        if (d) found[static_cast<std::uint16_t>(std::stoi(e.path().stem().string()))] = *d;
    }
    return found;
}

TEST_F(TransferScenario, ExportedHereImportedThereOpensInTheForm) {
    const auto originals = stored(root());
    ASSERT_EQ(originals.size(), 3u);
    auto exported = play("Space Space Space Enter Enter screen Enter", {"docout", "0"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    ASSERT_TRUE(fs::exists(root() / "host" / "a" / "dekl.dbf"));
    ASSERT_GE(exported.dumps.size(), 1u);
    EXPECT_TRUE(exported.dumps[0].contains(" Записано деклараций: 3 ")) << exported.dumps[0].text();
    EXPECT_TRUE(exported.dumps[0].contains(" Файлы A:\\DORVA.CCD, A:\\DEKL.DBF, A:\\GOOD.DBF "))
        << exported.dumps[0].text();

    // The other computer: a root of its own, the diskette moved over.
    const auto other = scratch_.path() / "other";
    ASSERT_EQ(run_gtd({"--new-root", other.string()}).status, 0);
    // Only this file goes across; DEKL.DBF and GOOD.DBF stay behind, so the import has to manage
    // with the .CCD file alone.
    fs::copy_file(root() / "host" / "a" / "dorva.ccd", other / "host" / "a" / "dorva.ccd");
    // Taken before the import, because the new root may hold declarations of its own and the
    // imported ones are told apart by number.
    const auto before = stored(other);
    // Does for the second root what play does for root(), which is tied to the test's own folder.
    // It hands back the exit status and the dumps.
    auto run_there = [&](const std::string& keys, const std::vector<std::string>& program) {
        const auto key_file = scratch_.path() / "other.keys";
        const auto screens = scratch_.path() / "other.screens";
        // A run appends its dumps to the screens file. Without the removal, dumps[0] of a later
        // run would still be the first screen of the earliest one.
        fs::remove(screens);
        // The temporary stream is flushed and closed at the end of this statement, before the
        // program reads the keys.
        std::ofstream(key_file) << keys;
        std::vector<std::string> args = {"--root",        other.string(),    "--headless",
                                         "--keys",        key_file.string(), "--screens",
                                         screens.string()};
        args.insert(args.end(), program.begin(), program.end());
        const auto result = run_gtd(args);
        std::ifstream in(screens);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        return std::pair{result.status, parse_dumps(text)};
    };
    const auto [imported_status, import_dumps] =
        run_there("Enter Enter screen Enter", {"docin", "0"});
    ASSERT_EQ(imported_status, 0);

    const auto after = stored(other);
    ASSERT_EQ(after.size(), before.size() + 3);
    std::vector<std::uint16_t> imported;
    // Walking the map in order leaves the new numbers ascending, so front and back are the ends of
    // the range named in the message.
    for (const auto& [number, d] : after)
        if (!before.contains(number)) imported.push_back(number);
    ASSERT_EQ(imported.size(), 3u);
    // The import ends saying how many it wrote and the numbers they were given.
    ASSERT_GE(import_dumps.size(), 1u);
    EXPECT_TRUE(import_dumps[0].contains(" Записано деклараций: 3 ")) << import_dumps[0].text();
    const auto first = formats::number_digits(imported.front()),
               last = formats::number_digits(imported.back());
    EXPECT_TRUE(import_dumps[0].contains(" Номера " + std::string(first.begin(), first.end()) +
                                         " - " + std::string(last.begin(), last.end()) + " "))
        << import_dumps[0].text();
    // Both sequences ascend by number, so the i-th imported declaration is compared with the i-th
    // original; the import must therefore keep their order.
    auto original = originals.begin();
    for (std::size_t i = 0; i < 3; ++i, ++original) {
        SCOPED_TRACE(imported[i]);
        const auto& d = after.at(imported[i]);
        const auto digits = formats::number_digits(imported[i]);
        // The header repeats the number as five digits at bytes 1997 to 2001, and it must be the
        // newly given one, not the sender's.
        EXPECT_EQ(std::string(d.header.begin() + 1997, d.header.begin() + 2002),
                  std::string(digits.begin(), digits.end()));
        EXPECT_TRUE(formats::records_sealed(d.header, d.items));
        // Apart from the number and the header's CRC-32, the boxes are the original's.
        auto header = d.header;
        // Puts the original's number and closing four bytes over the imported ones in a copy of
        // the header, so that a difference in any other byte fails the comparison.
        std::copy_n(original->second.header.begin() + 1997, 5, header.begin() + 1997);
        std::copy_n(original->second.header.end() - 4, 4, header.end() - 4);
        EXPECT_EQ(header, original->second.header);
        EXPECT_EQ(d.items, original->second.items);

        // Opened in the form on that computer: the loader's hand-over passes the check.
        std::string keys;
        // The number of declarations before this one is the number of Down keys needed: the third
        // in the map has distance 2 and gets two. Each run leaves without saving, so the positions
        // hold for the next pass.
        const auto position = std::distance(after.begin(), after.find(imported[i]));
        for (long k = 0; k < position; ++k) keys += "Down ";
        keys += "Enter screen Esc \"н\"";
        const auto [status, dumps] = run_there(keys, {"declar", "0"});
        EXPECT_EQ(status, 0);
        ASSERT_GE(dumps.size(), 1u);
        EXPECT_FALSE(dumps[0].contains("Ошибка чтения декларации")) << dumps[0].text();
        // Takes 20 bytes of the original header from offset 19 and decodes them from CP866, since
        // the dumps are UTF-8.
        auto sender = cp866::decode(std::span(original->second.header).subspan(19, 20));
        // Cuts the blanks that fill the field. If it held blanks only, find_last_not_of would give
        // npos, and npos + 1 wraps to 0, which empties the string.
        sender.erase(sender.find_last_not_of(' ') + 1);
        EXPECT_TRUE(dumps[0].contains(sender)) << dumps[0].text();
    }
}

// The import given the electronic copy's .CCD file instead of the transfer file says so.
TEST_F(TransferScenario, TheImportGivenAnotherCcdFileSaysItIsNoTransferFile) {
    // Puts one electronic copy on drive A, so the import finds a .CCD file there that is of the
    // other kind.
    ASSERT_EQ(play("Space Enter Enter Enter", {"declar", "6"}).status, 0);
    const auto files = copy_files(root() / "host" / "a");
    ASSERT_EQ(files.size(), 1u);
    const auto before = stored(root());
    auto played = play("Enter Enter screen Enter", {"docin", "0"});
    EXPECT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 1u);
    const Dump& said = played.dumps[0];
    EXPECT_TRUE(said.contains(" Файл A:\\" + spelled(files[0]) + " ")) << said.text();
    EXPECT_TRUE(said.contains(" Это не файл переноса деклараций: ")) << said.text();
    EXPECT_TRUE(said.contains(" декларации переносятся в файле A:\\DORVA.CCD ")) << said.text();
    // The refusal must not add a declaration; the count is compared with the one taken before the
    // import.
    EXPECT_EQ(stored(root()).size(), before.size());
}

}  // namespace
}  // namespace gtd::test
