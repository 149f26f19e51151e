// The settings editor's description files: compiled from their sources, and those of the demo
// root pointing at dictionary fields that are there.
#include "mkroot/settings_descriptions.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "fixtures/test_bytes.hpp"
#include "formats/dictionary_file.hpp"
#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"
#include "mkroot/demo_root.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::mkroot {
namespace {

namespace fs = std::filesystem;
using formats::FieldLink;
using formats::LinkKind;
using test::Bytes;
using testing::HasSubstr;

const fs::path kData = fs::path(GTD_SOURCE_DIR) / "data";

// Compiles a small source and reads the bytes back with the parser, so the two are checked against
// each other. The second argument, 5, is the number of entries in the settings file the links may
// refer to.
TEST(SettingsDescriptionSource, CompilesTitleDictionariesAndLinks) {
    const auto bytes = compile_settings_description(
        "# a comment\n"
        "title: \" ПРОБА \"\n"
        "choice: 3 | dat\\bank.dat | 1\n"
        "choice: 1 | dat\\earth.dat | 1\n"
        "dependent: 4 | dat\\bank.dat | 2\n",
        5);
    ASSERT_TRUE(bytes.ok());
    const auto d = formats::parse_description(bytes.value, formats::kSettingsFieldLinkCount);
    EXPECT_EQ(d.title, cp866::encode(" ПРОБА "));
    // Each dictionary is stored once, in the order of its first mention. bank.dat is named by two
    // lines but keeps position 0, and earth.dat gets position 1.
    EXPECT_EQ(d.lookup_paths, (std::vector<std::string>{"dat\\bank.dat", "dat\\earth.dat"}));
    // A link holds its kind, the position of its dictionary in the list above, counted from 0, and
    // the field number. Entry 1 comes from the second line, so it points at position 1, earth.dat.
    EXPECT_EQ(d.link(1), (FieldLink{LinkKind::choice, 1, 1}));
    // An entry without a line of its own reads back as the default link.
    EXPECT_EQ(d.link(2), FieldLink{});
    EXPECT_EQ(d.link(3), (FieldLink{LinkKind::choice, 0, 1}));
    EXPECT_EQ(d.link(4), (FieldLink{LinkKind::dependent, 0, 2}));
    EXPECT_EQ(d.link(5), FieldLink{});
}

TEST(SettingsDescriptionSource, RefusesWhatTheEditorCouldNotUse) {
    // Put before most cases so that the missing title is not what gets them refused.
    const std::string title = "title: \"T\"\n";
    struct Case {
        std::string source;
        std::size_t entries;
        const char* why;
    };
    // Numeric cases sit just outside a limit where there is one: 62 characters against 61 for the
    // title, entries 0 and 4 when there are 3, fields 0 and 256. The long dictionary path has 19
    // characters against 15. A dependent entry also needs a choice entry for the same dictionary,
    // which the case with entry 2 lacks.
    const Case cases[] = {
        {"choice: 1 | dat\\a.dat | 1\n", 3, "title is missing"},
        {title + title, 3, "line 2: a second title"},
        {"title: T\n", 3, "double quotes"},
        {"title: \"" + std::string(62, 'x') + "\"\n", 3, "longer than 61"},
        {title + "choice: 0 | dat\\a.dat | 1\n", 3, "no such entry"},
        {title + "choice: 4 | dat\\a.dat | 1\n", 3, "no such entry"},
        {title + "choice: 1 | dat\\a.dat | 0\n", 3, "field number"},
        {title + "choice: 1 | dat\\a.dat | 256\n", 3, "field number"},
        {title + "choice: 1 | dat\\toolongname.dat | 1\n", 3, "15 characters"},
        {title + "choice: 1 | dat\\a.dat\n", 3, "entry | dictionary | field"},
        {title + "choice: 1 | dat\\a.dat | 1\ndependent: 1 | dat\\a.dat | 2\n", 3,
         "line 3: the entry is linked already"},
        {title + "dependent: 2 | dat\\a.dat | 2\n", 3, "which no choice entry names"},
        {title + "link: 1 | dat\\a.dat | 1\n", 3, "title, choice and dependent"},
        {title + "no colon\n", 3, "word:"},
    };
    for (const Case& c : cases) {
        auto built = compile_settings_description(c.source, c.entries);
        EXPECT_FALSE(built.ok()) << c.source;
        // Looks for a part of the message only, so the wording around it may change.
        EXPECT_THAT(built.error.text(), HasSubstr(c.why)) << c.source;
    }
}

// Every link of the shipped descriptions names an entry of its settings file and a field of a
// dictionary of the demo root.
TEST(SettingsDescriptionsOfTheDemoRoot, LinkEntriesToDictionaryFieldsThatExist) {
    std::string pattern = (fs::temp_directory_path() / "gtd-ddf-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path scratch = pattern;
    auto built = build_demo_root(scratch / "root", kData, {});
    ASSERT_TRUE(built.ok()) << built.error.text();
    dos::Files files(dos::DriveMap{scratch / "root", scratch / "a", scratch / "b"});

    struct Expected {
        std::string_view settings;
        std::string_view title;
        std::size_t links;
    };
    // The last number is the exact count of links. For the two files with none, the title is what
    // shows that the description was really read.
    const Expected shipped[] = {
        {"cnf\\system.cnf", " ОБЩИЕ НАСТРОЙКИ ", 6},
        {"cnf\\dekl.cnf", " ДАННЫЕ ДЕКЛАРАНТА ", 1},
        {"cnf\\prnpar.cnf", " ПАРАМЕТРЫ ПЕЧАТИ ", 0},
        {"cnf\\modem.cnf", " ПАРАМЕТРЫ МОДЕМА ", 0},
    };
    for (const Expected& s : shipped) {
        const auto d =
            formats::read_description(files, s.settings, formats::kSettingsFieldLinkCount);
        EXPECT_EQ(d.title, cp866::encode(s.title)) << s.settings;
        // Settings files are stored scrambled and have to be descrambled before they can be
        // parsed. A file that cannot be read is treated as empty bytes.
        const auto plain = formats::descrambled(files.read_file(s.settings).value_or({}));
        const auto entries = formats::parse_settings(plain);
        ASSERT_TRUE(entries) << s.settings;
        std::size_t links = 0;
        // Entries are numbered from 1, hence the loop bounds here and the comparison with
        // entries->size() that lets the last entry through.
        for (std::size_t i = 1; i <= formats::kSettingsFieldLinkCount; ++i) {
            const FieldLink link = d.link(i);
            // Plain entries have no dictionary behind them, so there is nothing to open or count.
            if (link.kind == LinkKind::plain) continue;
            ++links;
            EXPECT_LE(i, entries->size()) << s.settings << " entry " << i;
            auto dictionary =
                formats::DictionaryFile::open(files, d.lookup_path(link), dos::OpenMode::read);
            // Has to end the test on failure, because the next check reads the header of the
            // opened dictionary.
            ASSERT_TRUE(dictionary.ok()) << d.lookup_path(link);
            // Field numbers start at 1 too: one equal to the number of fields means the last
            // field.
            EXPECT_LE(link.source_field, dictionary.value.header().fields.size())
                << s.settings << " entry " << i;
        }
        // An exact count also notices a link that was dropped, which the checks inside the loop
        // would never see.
        EXPECT_EQ(links, s.links) << s.settings;
    }
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace gtd::mkroot
