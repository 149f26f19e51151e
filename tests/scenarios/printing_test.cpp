// The declaration printed from the form on every printer kind, read back from the host's
// printer through the preview. The printouts of the demo declaration are kept under
// fixtures/printing, so a change of a printed form shows as a diff; GTD_UPDATE_FIXTURES=1
// writes them anew.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "preview/png_image.hpp"
#include "preview/printed_page.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;

// Fixtures are compared and rewritten in this one folder of the source directory, so an updating
// run changes the files kept with the tests.
const fs::path kFixtures = fs::path(GTD_SOURCE_DIR) / "tests/scenarios/fixtures/printing";

// A file that cannot be opened gives an empty vector, not an error, so a missing fixture fails the
// comparison with any printout that has bytes.
std::vector<std::uint8_t> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only the first character counts: "1" turns updating on, while "0", an empty value and an unset
// variable leave it off. getenv returns null for an unset variable, hence the check before the
// dereference.
bool updating() {
    const char* update = std::getenv("GTD_UPDATE_FIXTURES");
    return update && *update == '1';
}

// The fixture's bytes equal these (or are written when updating); the new output is left
// beside the scratch folder's files for a look when they differ.
void expect_fixture(const fs::path& made, const std::string& name) {
    const fs::path fixture = kFixtures / name;
    // copy_file fails on an existing target without overwrite_existing. The copy comes before the
    // comparison, so an updating run compares the output with its own copy.
    if (updating()) fs::copy_file(made, fixture, fs::copy_options::overwrite_existing);
    // EXPECT, not ASSERT, so that a caller's loop goes on to its other fixtures after one differs.
    EXPECT_EQ(bytes_of(made), bytes_of(fixture)) << name << " differs; new output: " << made;
}

class Printing : public Scenario {
  protected:
    // Declaration 00001 opened, typed into, printed whole with Ctrl-P, left without saving.
    std::vector<preview::PrintedPage> print(const std::string& printer_block,
                                            const std::string& typed = "") {
        const fs::path printer = root() / "host" / "printer.prn";
        // print() may run several times on one root, so the old job goes first; otherwise its
        // pages could be taken for this run's. Removing a file that is not there is no error.
        fs::remove(printer);
        // `typed` is pasted in as words of the key script, so literal text must bring its own
        // quotes, as in "\"77777777\"".
        const std::string keys = "Enter wait 1 " + typed + " Ctrl-P Esc \"н\"";
        const Played played = play(keys, {"--printer-block", printer_block, "declar", "0"});
        // ASSERT_EQ would not compile here, since it returns without a value and this method
        // returns pages. A failed run is therefore recorded and the job still read.
        EXPECT_EQ(played.status, 0) << played.err;
        return preview::read_job(bytes_of(printer));
    }
    std::string text_of(const std::vector<preview::PrintedPage>& pages) {
        std::string text;
        // Each page, the last one too, ends in a form feed and a newline, so a moved page break
        // also shows in the text fixtures. No pages give an empty string.
        for (const auto& page : pages) text += page.text() + "\f\n";
        return text;
    }
};

TEST_F(Printing, TextFormsOfEachPrinterKind) {
    struct Kind {
        const char* block;
        const char* fixture;
        // Null where the form has no banner to look for; the loop then skips that search.
        const char* banner;
    };
    const Kind kinds[] = {
        {"10", "td-9pin.txt", "ГРУЗОВАЯ ТАМОЖЕННАЯ ДЕКЛАРАЦИЯ     ТД1"},
        {"22", "md-24pin.txt", "форма МД-2"},
        {"02", "overprint-24pin.txt", nullptr},
        {"24", "laser-ua.txt", nullptr},
    };
    for (const auto& kind : kinds) {
        const auto pages = print(kind.block);
        ASSERT_EQ(pages.size(), 2u) << kind.block;  // the demo declaration has two goods items
        const std::string text = text_of(pages);
        // These searches still check something in an updating run, where the fixture comparison
        // cannot fail.
        EXPECT_NE(text.find("40123456"), std::string::npos) << kind.block;
        EXPECT_NE(text.find("847120900"), std::string::npos) << kind.block;
        if (kind.banner) {
            EXPECT_NE(text.find(kind.banner), std::string::npos) << kind.block;
        }
        const fs::path made = scratch_.path() / kind.fixture;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // expect_fixture reads it.
        std::ofstream(made, std::ios::binary) << text;
        expect_fixture(made, kind.fixture);
    }
}

TEST_F(Printing, TypedValueStandsInItsBox) {
    const auto pages = print("12", "\"77777777\"");  // the form opens on box A
    ASSERT_FALSE(pages.empty());
    const std::string main = pages[0].text();
    // Both patterns start at the frame's bar, so the two positions can be compared as columns of
    // the same vertical line.
    const auto box_a = main.find("│A ");
    const auto value = main.find("│77777777 ");
    ASSERT_NE(box_a, std::string::npos);
    ASSERT_NE(value, std::string::npos);
    // one line below the label, in the same column of the frame (counted in characters)
    const auto line_start = [&](std::size_t at) { return main.rfind('\n', at) + 1; };
    // The text is UTF-8 and a bar takes three bytes, so byte offsets of two lines do not compare.
    // Bytes of the form 10xxxxxx continue a character and are not counted. On the first line rfind
    // gives npos, and npos + 1 wraps to 0, the start of the text.
    const auto column = [&](std::size_t at) {
        std::size_t characters = 0;
        for (std::size_t i = line_start(at); i < at; ++i)
            if ((static_cast<unsigned char>(main[i]) & 0xC0) != 0x80) ++characters;
        return characters;
    };
    EXPECT_EQ(line_start(value), main.find('\n', box_a) + 1);
    EXPECT_EQ(column(value), column(box_a));
}

TEST_F(Printing, MenuLineAndRangeWindowPrintTheTypedSheets) {
    const fs::path printer = root() / "host" / "printer.prn";
    fs::remove(printer);
    // The first "screen" catches the menu opened by F5, the second the range window before "2" is
    // typed; dumps[0] and dumps[1] below rely on that order.
    const Played played = play(
        "Enter wait 1 F5 screen Down Down Down Enter screen \"2\" Enter "
        "Esc \"н\"",
        {"--printer-block", "12", "declar", "0"});
    EXPECT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 2u);
    for (const char* line : {"Все листы декларации     ^P", "Диапазон нужных листов   ^L",
                             "Прекратить печать        ^Q"})
        EXPECT_TRUE(played.dumps[0].contains(line)) << played.dumps[0].text();
    EXPECT_TRUE(played.dumps[1].contains("Печатать листы:")) << played.dumps[1].text();
    const auto pages = preview::read_job(bytes_of(printer));
    // Only sheet 2 was asked for, so the job holds one page, and it must be the additional sheet.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].text().find("ДОБАВОЧНЫЙ ЛИСТ"), std::string::npos);
}

TEST_F(Printing, GraphicPagesOnBothPinCounts) {
    for (const std::string block : {"2A", "28"}) {
        const auto pages = print(block);
        ASSERT_EQ(pages.size(), 2u) << block;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            ASSERT_TRUE(pages[i].has_dots()) << block;
            // Block "2A" gives graphic-24pin-1.png and graphic-24pin-2.png, block "28" the 9pin
            // pair. `block` is a std::string, so == compares the characters and not pointers.
            const std::string name = (block == "2A" ? "graphic-24pin-" : "graphic-9pin-") +
                                     std::to_string(i + 1) + ".png";
            const fs::path made = scratch_.path() / name;
            const auto written = preview::write_png(pages[i], made);
            // Stops here on a failed write, as expect_fixture needs the file: its copy_file would
            // throw without one.
            ASSERT_TRUE(written.ok()) << written.error;
            // The PNG files are compared byte by byte, so a change in how the image is encoded
            // counts as a difference just as a changed dot does.
            expect_fixture(made, name);
        }
    }
}

TEST_F(Printing, ListOfMarkedDeclarationsPrintsEachInOrder) {
    const fs::path printer = root() / "host" / "printer.prn";
    const Played played =
        play("Space Space Space Enter wait 1", {"--printer-block", "12", "declar", "9"});
    EXPECT_EQ(played.status, 0) << played.err;
    const std::string text = text_of(preview::read_job(bytes_of(printer)));
    const auto first = text.find("Декларация N 00001/00001");
    const auto second = text.find("Декларация N 00002/00001");
    const auto third = text.find("Декларация N 00003/00001");
    // npos is the largest value of its type, so without these checks a missing third declaration
    // would still pass as standing after the second.
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(third, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

TEST_F(Printing, ListPrintingWithThePrinterNotReadyAnsweredNo) {
    const fs::path printer = root() / "host" / "printer.prn";
    fs::remove(printer);
    const Played played =
        play("Space Enter wait 1 screen \"н\" screen", {"--printer-offline", "declar", "9"});
    EXPECT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 2u);
    EXPECT_TRUE(played.dumps[0].contains("Принтер не готов; продолжать?"));
    EXPECT_FALSE(played.dumps[1].contains("загружается в буфер фоновой печати"));
    // A missing file and an empty one both count as nothing printed. The exists() test comes first
    // because file_size throws for a missing file.
    EXPECT_FALSE(fs::exists(printer) && fs::file_size(printer) > 0);
}

TEST_F(Printing, PrinterNotReadyAnsweredNoPrintsNothing) {
    const fs::path printer = root() / "host" / "printer.prn";
    fs::remove(printer);
    // "screen" stands between Ctrl-P and the answer, so the dump shows the question still open.
    // The first "н" answers it; the second follows Esc, as in print().
    const Played played =
        play("Enter wait 1 Ctrl-P screen \"н\" Esc \"н\"", {"--printer-offline", "declar", "0"});
    EXPECT_EQ(played.status, 0) << played.err;
    ASSERT_GE(played.dumps.size(), 1u);
    EXPECT_TRUE(played.dumps[0].contains("Принтер не готов; продолжать?"))
        << played.dumps[0].text();
    EXPECT_FALSE(fs::exists(printer) && fs::file_size(printer) > 0);
}

}  // namespace
}  // namespace gtd::test
