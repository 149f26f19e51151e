// The declaration data of a new root, read back as the programs read it.
#include "mkroot/declaration_data.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "fixtures/test_bytes.hpp"
#include "formats/dictionary_format.hpp"
#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"
#include "platform/text/cp866.hpp"
#include "sources_fixture.hpp"

namespace gtd::mkroot {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// An empty root and a copy of the data sources to spoil.
class DeclarationDataRoot : public RootWithSources {
  protected:
    Built<> build() { return write_declaration_data(files_, sources_.path()); }
    // A file that cannot be read gives empty bytes, so a missing file shows up as a failed size or
    // parse check in the test that wanted it.
    Bytes read(std::string_view dos_path) { return files_.read_file(dos_path).value_or({}); }
    // The settings files are stored scrambled and have to be descrambled before they are parsed.
    Bytes settings(std::string_view dos_path) { return formats::descrambled(read(dos_path)); }
};

using test::cp;

TEST_F(DeclarationDataRoot, SettingsEntriesSitAtTheirNumbersWideEnoughForTheirReaders) {
    auto built = build();
    ASSERT_TRUE(built.ok()) << built.error.text();
    struct Read {
        std::string_view file;
        std::size_t entry, bytes;  // what a program takes of the entry
    } reads[] = {
        {"cnf\\system.cnf", 5, 3},   {"cnf\\system.cnf", 7, 3},   {"cnf\\system.cnf", 8, 7},
        {"cnf\\system.cnf", 10, 5},  {"cnf\\system.cnf", 12, 18}, {"cnf\\system.cnf", 13, 27},
        {"cnf\\system.cnf", 14, 27}, {"cnf\\system.cnf", 15, 27}, {"cnf\\dekl.cnf", 1, 30},
        {"cnf\\dekl.cnf", 2, 30},    {"cnf\\dekl.cnf", 3, 17},    {"cnf\\dekl.cnf", 4, 8},
        {"cnf\\dekl.cnf", 5, 8},     {"cnf\\dekl.cnf", 6, 30},    {"cnf\\dekl.cnf", 7, 30},
        {"cnf\\dekl.cnf", 8, 30},    {"cnf\\dekl.cnf", 9, 4},     {"cnf\\dekl.cnf", 10, 1},
        {"cnf\\dekl.cnf", 11, 8},    {"cnf\\prnpar.cnf", 5, 3},   {"cnf\\prnpar.cnf", 7, 1},
        {"cnf\\prnpar.cnf", 8, 1},
    };
    // An entry may be wider than its reader takes, but not narrower. The whole file must also stay
    // within the limit for a settings file.
    for (const auto& r : reads) {
        auto plain = settings(r.file);
        ASSERT_LE(plain.size(), formats::kSettingsFileMax) << r.file;
        auto entries = formats::parse_settings(plain);
        ASSERT_TRUE(entries) << r.file;
        auto value = formats::entry_value(plain, r.entry);
        ASSERT_TRUE(value) << r.file << " entry " << r.entry;
        EXPECT_GE(value->size(), r.bytes) << r.file << " entry " << r.entry;
        // Entries are numbered from 1, so entry 5 is at index 4.
        EXPECT_FALSE((*entries)[r.entry - 1].name.empty());
    }
    auto system = settings("cnf\\system.cnf");
    EXPECT_EQ(Bytes(formats::settings_value(system, 5, 3)->begin(),
                    formats::settings_value(system, 5, 3)->end()),
              cp("000"));
    auto prnpar = settings("cnf\\prnpar.cnf");
    auto top = *formats::settings_value(prnpar, 5, 3);
    // Only the second and third characters have to be digits; the first is left unchecked.
    EXPECT_TRUE(std::isdigit(top[1]) && std::isdigit(top[2])) << "top offset in millimetres";
    EXPECT_TRUE(formats::parse_settings(settings("cnf\\modem.cnf")));
}

TEST_F(DeclarationDataRoot, RatesCountersAndTypesAreInTheirFormats) {
    auto built = build();
    ASSERT_TRUE(built.ok()) << built.error.text();

    auto rates = read("dat\\chas.dat");
    // The file is 6 bytes followed by records of 11: a 3-character code and an 8-character rate.
    // Two records need at least 28 bytes.
    ASSERT_GE(rates.size(), 6u + 2 * 11);
    EXPECT_EQ((rates.size() - 6) % 11, 0u);
    EXPECT_EQ(std::string(rates.begin() + 6, rates.begin() + 9), "001") << "the US dollar first";
    // The first rate starts at 6 + 3 = 9 and the second at 6 + 11 + 3 = 20. A blank there would
    // mean that the rate does not begin at the left of its column.
    EXPECT_NE(rates[9], ' ');
    EXPECT_NE(rates[20], ' ') << "the ECU rate second";

    auto counters = read("cnf\\number.cnf");
    ASSERT_EQ(counters.size(), 20u);
    EXPECT_EQ(std::string(counters.begin(), counters.begin() + 5), "00001");

    auto types = formats::descrambled(read("dat\\oldtyp.dat"));
    auto header = formats::parse_dictionary_header(types, types.size());
    ASSERT_TRUE(header);
    ASSERT_EQ(header->fields.size(), 3u);
    EXPECT_EQ(header->fields[0].width, 9);
    auto records = formats::live_records(*header, types);
    ASSERT_GE(records.size(), 1u);
    ASSERT_LE(records.size(), 20u);
    EXPECT_EQ(records.size(), header->live_count);
    std::set<int> classes;
    for (const auto& r : records) {
        auto code = formats::field_text(*header, r.bytes, 1);
        // In the 9-character code a single digit stands at index 4 with a blank on each side.
        EXPECT_EQ(code[3], ' ');
        EXPECT_TRUE(std::isdigit(code[4]));
        EXPECT_EQ(code[5], ' ');
        auto class_text = formats::field_text(*header, r.bytes, 3);
        // The field text carries no terminating zero, so it is copied into a string for atoi. Text
        // that is no number gives 0 and fails the lower bound.
        int type_class = std::atoi(std::string(class_text.begin(), class_text.end()).c_str());
        EXPECT_GE(type_class, 1);
        EXPECT_LE(type_class, 11);
        classes.insert(type_class);
    }
    // The values were held to 1 to 11 above, so 11 different ones mean that none is left out.
    EXPECT_EQ(classes.size(), 11u) << "every class has a type";
}

TEST_F(DeclarationDataRoot, ASpoiledSourceIsRefusedNamingItsLine) {
    // Each case makes one edit: an entry number out of its place, a width of 3 for a 4-character
    // value, lost quotes, 4 digits for 20, a 2-digit currency code, a class above 11, and a euro
    // sign, which code page 866 lacks.
    struct Case {
        std::string source, from, to, reason;
    } cases[] = {
        {"cnf/system.cnf.txt", "6  | Страна", "16 | Страна", "system.cnf.txt line"},
        {"cnf/dekl.cnf.txt", "| 4  | \"0042\"", "| 3  | \"0042\"", "wider"},
        {"cnf/prnpar.cnf.txt", "\"нет\"\n", "нет\n", "double quotes"},
        {"cnf/number.cnf.txt", "00001000000000100001", "0001", "20 digits"},
        {"dat/chas.txt", "001 | 1.7800", "01 | 1.7800", "chas.txt line"},
        {"dat/oldtyp.txt", "| 11 | Транзит", "| 12 | Транзит", "class"},
        {"dat/oldtyp.txt", "ЭК | 0 | 10", "ЭК | € | 10", "oldtyp.txt line"},
    };
    for (const auto& c : cases) {
        // Without this the edit of the case before would still be there and could be the one that
        // is refused.
        fresh_sources();  // a fresh copy of the sources for each case
        replace_in_source(c.source, c.from, c.to);
        auto built = build();
        EXPECT_FALSE(built.ok()) << c.source;
        EXPECT_THAT(built.error.text(), testing::HasSubstr(c.reason)) << c.source;
    }
}

TEST_F(DeclarationDataRoot, AMissingSourceIsRefused) {
    // Only the copy of the sources loses the file, and the refusal must name it.
    fs::remove(sources_.at("dat/oldtyp.txt"));
    auto built = build();
    EXPECT_FALSE(built.ok());
    EXPECT_THAT(built.error.text(), testing::HasSubstr("oldtyp.txt"));
}

}  // namespace
}  // namespace gtd::mkroot
