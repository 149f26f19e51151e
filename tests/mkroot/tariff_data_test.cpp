/*
 * Checks the tariff files of a new root twice over. The fixture builds them from the shipped
 * sources into a temporary root, and one long test follows the item codes from the nomenclature
 * tree to the rate base, then looks up a note and the goods archive. The other tests call the
 * compilers directly with short sources, to fix how rates are inherited, how notes are cut and
 * which message a malformed line gets. Rates are compiled against the nodes of a nomenclature, so
 * that has to be compiled first.
 */
#include "mkroot/tariff_data.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "formats/goods_archive.hpp"
#include "formats/goods_code.hpp"
#include "formats/nomenclature_files.hpp"
#include "formats/rate_base.hpp"
#include "formats/scramble.hpp"
#include "formats/tariff_notes.hpp"
#include "mkroot/source_text.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::mkroot {
namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(GTD_SOURCE_DIR) / "data";

std::string source(const char* name) {
    return read_source(kData / "tariff" / name).value;
}

// Views the characters as bytes without converting them, which is enough for digits as ASCII and
// CP866 agree there. The span owns nothing: the string behind it must outlive it.
std::span<const std::uint8_t> ascii(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

class ShippedTariff : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gtd-tariff-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so pattern is the path of the new
        // directory only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The tariff files are opened under dat, so the directory is made before anything is
        // written.
        fs::create_directories(root_ / "dat");
        // Created here and not as a plain member, since the drive map needs the root path, which
        // is known only now.
        files_ = std::make_unique<dos::Files>(dos::DriveMap{root_, root_ / "a", root_ / "b"});
        auto built = write_tariff_data(*files_, kData);
        ASSERT_TRUE(built.ok()) << built.error.text();
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
    std::unique_ptr<dos::Files> files_;
};

// Collects the item codes in one pass over the tree and then uses them as the yardstick for the
// rate base, so a code present in one and absent from the other is noticed.
TEST_F(ShippedTariff, TheTreeHoldsEverySectionAndChapterAndDeepHeadings) {
    formats::NomenclatureFiles tree(*files_);
    ASSERT_EQ(tree.open({"dat\\code.esd", "dat\\code.esm", "dat\\code.esi"}),
              formats::NomenclatureFiles::Opened::ok);
    formats::NomenclatureList sections;
    // List 0 is the top of the tree, the sections.
    ASSERT_EQ(tree.read_list(0, sections), formats::ListResult::ok);
    ASSERT_EQ(sections.records.size(), 22u);

    std::set<int> chapters;
    std::set<std::string> headings_with_items;
    std::vector<std::string> items;
    formats::NomenclatureFiles::Scanner scan(tree);
    while (auto r = scan.next()) {
        const auto code = formats::record_code(*r);
        // Level 1 records are chapters, and the first two digits give the number: '8' and '4' make
        // 84.
        if (formats::record_level(*r) == 1) chapters.insert((code[0] - '0') * 10 + (code[1] - '0'));
        // Level 4 records are the items that carry rates. Their first four digits are the heading,
        // so 847130000 counts for 8471, and the set keeps each heading once.
        if (formats::record_level(*r) == 4) {
            items.emplace_back(code.begin(), code.end());
            headings_with_items.insert(items.back().substr(0, 4));
        }
        EXPECT_GE(tree.description(*r).size(), 1u);
    }
    for (int ch = 1; ch <= 97; ++ch) EXPECT_TRUE(chapters.contains(ch)) << ch;
    EXPECT_TRUE(chapters.contains(99));
    EXPECT_GE(headings_with_items.size(), 15u);

    // Every item has its rate record, with units from the units dictionary.
    const auto units = unit_codes(read_source(kData / "dict" / "measure.txt").value);
    formats::RateBase base(*files_);
    // Equal counts together with a hit for each item below show that the rate base has neither
    // gaps nor surplus records.
    EXPECT_EQ(base.count(), items.size());
    int with_variants = 0, with_export = 0, with_excise = 0;
    for (const auto& item : items) {
        SCOPED_TRACE(item);
        // Must come before the get_field calls, which name no record and read from the one just
        // found.
        ASSERT_NE(base.find_code(ascii(item)), formats::kNotFoundRecord);
        std::array<std::uint8_t, 30> text;
        base.get_field(2, std::span(text).first(3));
        EXPECT_TRUE(units.contains(std::string(text.begin(), text.begin() + 3)));
        // Looks at the first seven characters of a field and overwrites text, so the unit has to
        // be checked before it is called.
        auto blank = [&](int field) {
            base.get_field(field, std::span(text).first(7));
            return std::all_of(text.begin(), text.begin() + 7, [](auto c) { return c == ' '; });
        };
        // Adds at most one for an item, however many of the listed fields are filled.
        with_variants += !blank(27) || !blank(28) || !blank(29) || !blank(37) || !blank(40);
        with_export += !blank(12) || !blank(13);
        with_excise += !blank(8) || !blank(9);
    }
    EXPECT_NE(base.find_code(ascii("847130000")), formats::kNotFoundRecord);
    EXPECT_GE(with_variants, 3);
    EXPECT_GE(with_export, 3);
    EXPECT_GE(with_excise, 10);

    formats::notes::Key key;
    // The key is the two digits of the section followed by the code: 16 and 847130000, eleven
    // characters in all.
    std::copy_n("16847130000", 11, key.begin());
    EXPECT_TRUE(formats::notes::find_note(*files_, formats::notes::kPath, key));

    // The goods archive: eight records, three of them of 8471 30 000.
    auto read = files_->read_file(formats::goods_archive::kPath);
    ASSERT_TRUE(read.ok());
    const std::vector<std::uint8_t>* archive = &read.value;
    // The exact size also guarantees that the loop below copies whole records and stops at the end
    // of the data.
    ASSERT_EQ(archive->size(), 8 * formats::goods_archive::kRecordSize);
    int same_code = 0;
    for (std::size_t at = 0; at < archive->size(); at += formats::goods_archive::kRecordSize) {
        formats::goods_archive::Record r;
        std::copy_n(archive->begin() + static_cast<std::ptrdiff_t>(at), r.size(), r.begin());
        // Records are scrambled one by one, so each is copied out and descrambled by itself before
        // its code can be read.
        formats::descramble(r);
        same_code += formats::goods_archive::code_matches(formats::goods_archive::shown_code(r),
                                                          ascii("847130000"));
    }
    EXPECT_EQ(same_code, 3);
}

TEST(TariffSources, MalformedLinesAreRefusedWithTheirLine) {
    // The 22 sections with nothing under them are the smallest source that compiles; the last
    // check uses it to show that chapters are not required.
    const std::string sections = [] {
        std::string s;
        for (int n = 1; n <= 22; ++n) s += "section | " + std::to_string(n) + " | РАЗДЕЛ\n";
        return s;
    }();
    // Codes must lie under the node above them and ascend: 0201 cannot stand under chapter 01, nor
    // 0101 after 0102. The last case has no line number because the fault is what the source
    // leaves out, not something on a line.
    struct Case {
        std::string source, error;
    } cases[] = {
        {"section | 1 | A\nchapter | 07 | B\n",
         "line 2: the code does not belong under its section"},
        {"section | 1 | A\nchapter | 01 | B\nheading | 0201 | C\n",
         "line 3: the code does not belong under 01"},
        {"section | 1 | A\nchapter | 01 | B\nheading | 0102 | C\nheading | 0101 | D\n",
         "line 4: the codes do not ascend"},
        {"section | 2 | A\n", "line 1: sections run 1, 2, 3 … 22"},
        {"section | 1 | A\nchapter | 01\n", "line 2: not word | code | text"},
        {"section | 1 | A\nchapter | 1 | B\n", "line 2: a code of the wrong length"},
        {"section | 1 | A\n", "the nomenclature needs all 22 sections"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto nodes = compile_nomenclature(c.source);
        EXPECT_FALSE(nodes.ok());
        EXPECT_EQ(nodes.error.text(), c.error);
    }
    auto nodes = compile_nomenclature(sections);
    ASSERT_TRUE(nodes.ok());
    EXPECT_EQ(nodes.value.size(), 22u);
}

// A more specific prefix overrides a shorter one, value by value, not line by line. 847130000
// takes its duty 2/5 from its own line instead of the 5/10 of 8471, but still gets unit 796 from
// 8471, which in turn replaced the 166 given to everything by the star.
TEST(TariffSources, RatesInheritByPrefixAndCheckUnitsAndWidths) {
    auto nodes = compile_nomenclature(source("nomenclature.txt"));
    ASSERT_TRUE(nodes.ok());
    // Only these two units are known here, which is why 112 is refused further down.
    const std::set<std::string> units = {"796", "166"};
    auto entries =
        compile_rates("* | unit=166\n8471 | unit=796; duty=5/10\n847130000 | duty=2/5; vat=Да\n",
                      nodes.value, units);
    ASSERT_TRUE(entries.ok()) << entries.error.text();
    auto entry =
        std::find_if(entries.value.begin(), entries.value.end(), [](const formats::RateEntry& e) {
            return std::string(e.code.begin(), e.code.end()) == "847130000";
        });
    ASSERT_NE(entry, entries.value.end());
    EXPECT_EQ(entry->fields[1], cp866::encode("796"));
    // The two values joined by a slash in the source land in two neighbouring fields.
    EXPECT_EQ(entry->fields[3], cp866::encode("2"));
    EXPECT_EQ(entry->fields[4], cp866::encode("5"));
    EXPECT_EQ(entry->fields[24], cp866::encode("да "));
    EXPECT_EQ(entry->fields[25], cp866::encode("Да"));
    // The first entry is not under 8471, so only the star line reaches it.
    EXPECT_EQ(entries.value.front().fields[1], cp866::encode("166"));

    struct Case {
        std::string source, error;
    } cases[] = {
        {"8471 | unit=112\n", "line 1: unit: 112 is no unit of measure"},
        {"8471 | duty=5\n", "line 1: duty: 2 values joined by /"},
        {"8471 | duty=12345678/1\n", "line 1: duty: \"12345678\" is too wide"},
        {"8471 | colour=red\n", "line 1: unknown rate name colour"},
        {"84x | unit=796\n", "line 1: not prefix | name=value; …"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto refused = compile_rates(c.source, nodes.value, units);
        EXPECT_FALSE(refused.ok());
        EXPECT_EQ(refused.error.text(), c.error);
    }
}

// Blank lines inside a note belong to its text, while those before the next note line are dropped.
// Notes stay in source order: the one for section 16 comes first although 01 would sort before it.
TEST(TariffSources, NotesKeepTheirKeysAndTextInOrder) {
    auto notes =
        compile_notes("# comment\nnote | 16 | 8471\nline 1\n\nline 2\n\nnote | 01 | 01\nx\n");
    ASSERT_TRUE(notes.ok()) << notes.error.text();
    ASSERT_EQ(notes.value.size(), 2u);
    EXPECT_EQ(notes.value[0].key, cp866::encode("168471"));
    EXPECT_EQ(notes.value[0].text, cp866::encode("line 1\r\n\r\nline 2\r\n"));
    // Text needs a note line above it to give it a key, so text at the very start is refused.
    auto refused = compile_notes("text\nnote | 16 | 8471\n");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error.text(), "line 1: text before the first note");
}

}  // namespace
}  // namespace gtd::mkroot
