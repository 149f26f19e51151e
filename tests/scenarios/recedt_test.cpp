// The record editor started from its main-menu job on a dictionary of the root: paged, searched
// across a field boundary, a record added, and the file compacted on leaving with "yes".
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "formats/dictionary.hpp"
#include "formats/scramble.hpp"
#include "platform/text/cp866.hpp"
#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;
using RecordEditorRun = Scenario;

// Copies the characters byte for byte with no code page conversion, so it suits plain ASCII only;
// Cyrillic text goes through _cp instead.
std::vector<std::uint8_t> ascii(std::string_view text) {
    return {text.begin(), text.end()};
}

void write_bytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// 30 countries K01..K30 in key order, with a description giving only the title.
void write_countries(const fs::path& root) {
    // The two widths make 15 bytes of text in each record, with no separator between code and
    // name; the search and the last check of the record both rest on that.
    const formats::DictionaryFieldSpec fields[] = {{ascii("Code"), 3}, {ascii("Country"), 12}};
    std::vector<formats::DictionaryTexts> records;
    for (int i = 1; i <= 30; ++i) {
        // Padding to two digits keeps byte order equal to number order: K02 sorts before K10,
        // where K2 would sort after it.
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        records.push_back({ascii("K" + number), ascii("Country " + number)});
    }
    auto image = formats::build_dictionary(fields, records, formats::kOrderByKey);
    // A failed ASSERT returns from the function it stands in, so this helper has to return void.
    ASSERT_TRUE(image);
    write_bytes(root / "dat" / "earth.dat", formats::scrambled(*image));
    const auto title = "Страны мира"_cp;
    auto description = formats::build_description({{title.begin(), title.end()}, {}, {}});
    ASSERT_TRUE(description);
    write_bytes(root / "dat" / "earth.ddf", *description);
}

TEST_F(RecordEditorRun, CountriesJobEditsAndCompactsTheDictionary) {
    write_countries(root());

    std::string keys = keys_to_job("Страны мира", "Справочники");
    ASSERT_FALSE(keys.empty());
    // The string from keys_to_job already ends in a blank, so more keys are appended directly.
    // Dump 0 is the first page and dump 1 the page after PgDn.
    keys += "screen PgDn screen ";
    // Record 7 is stored as K07Country 07, so 07co matches its bytes 2 to 5, across the field
    // boundary and with the case of C ignored. This gives dump 2.
    keys += "F7 \"07co\" Enter screen ";  // the end of the code, the start of the name
    // K00 sorts before K01, so the record entered last has to end up first. The screen after F9 is
    // dump 3.
    keys += "Ins \"K00\" Down \"Atlantis\" F9 screen ";
    // Esc brings up the question kept in dump 4, and the letter typed after it answers yes.
    keys += "Esc screen \"Д\"";
    auto played = play(keys);
    // The script runs out while the program still stands in the sub-menu, so the status expected
    // here is 124 and not 0.
    EXPECT_EQ(played.status, 124) << "back in the sub-menu\n" << played.err;
    ASSERT_GE(played.dumps.size(), 5u) << played.final_screen().text();
    EXPECT_TRUE(played.final_screen().contains("═ Справочники ═")) << played.final_screen().text();

    const Dump& table = played.dumps[0];
    EXPECT_TRUE(table.contains("Страны мира")) << table.text();
    EXPECT_TRUE(table.contains(" K01│Country 01  │")) << table.text();
    EXPECT_TRUE(table.contains("Помощь")) << table.text();
    EXPECT_TRUE(played.dumps[1].contains("K13│Country 13")) << played.dumps[1].text();
    // K13 present and K12 gone together fix the page step at twelve records.
    EXPECT_FALSE(played.dumps[1].contains("K12│")) << played.dumps[1].text();
    EXPECT_TRUE(played.dumps[2].contains("K07│Country 07")) << played.dumps[2].text();
    EXPECT_FALSE(played.dumps[2].contains("K06│")) << "the hit is the top row";
    EXPECT_TRUE(played.dumps[4].contains("Сохранить изменения?")) << played.dumps[4].text();

    auto plain = formats::descrambled(read_bytes(root() / "dat" / "earth.dat"));
    auto header = formats::parse_dictionary_header(plain, plain.size());
    ASSERT_TRUE(header);
    // The 30 records written at the start and the one added.
    EXPECT_EQ(header->live_count, 31u);
    EXPECT_EQ(header->order_flag, formats::kOrderByKey);
    auto first = formats::record_at(*header, plain, 1);
    ASSERT_TRUE(first);
    // The first byte of the record is left out of the comparison. The rest is the 3-byte code and
    // the name filled with blanks to 12: Atlantis has 8 letters, so 4 blanks follow.
    EXPECT_EQ(std::string(first->bytes.begin() + 1, first->bytes.end()), "K00Atlantis    ");
    EXPECT_FALSE(fs::exists(root() / "dat" / "earth.$$$"));
}

// 13 000 records of a 40-character first field need three paragraphs of table each, more than
// conventional memory holds: the editor says so and ends, back in the menu, the file untouched.
TEST_F(RecordEditorRun, ATableTooBigForMemoryIsNamed) {
    const formats::DictionaryFieldSpec fields[] = {{ascii("Name"), 40}};
    std::vector<formats::DictionaryTexts> records(13000, {ascii("Importer")});
    auto image = formats::build_dictionary(fields, records, formats::kOrderByKey);
    ASSERT_TRUE(image);
    write_bytes(root() / "dat" / "earth.dat", formats::scrambled(*image));
    // Taken before the run, so the comparison at the end covers whatever the editor might write.
    const auto stored = read_bytes(root() / "dat" / "earth.dat");

    std::string keys = keys_to_job("Страны мира", "Справочники");
    ASSERT_FALSE(keys.empty());
    auto played = play(keys + "screen Enter screen");
    ASSERT_GE(played.dumps.size(), 2u) << played.err;
    // The first dump shows the message, and the Enter after it must lead back to the sub-menu in
    // the second.
    EXPECT_TRUE(played.dumps[0].contains("Недостаточно памяти для таблицы записей"))
        << played.dumps[0].text();
    EXPECT_TRUE(played.dumps[1].contains("═ Справочники ═")) << played.dumps[1].text();
    EXPECT_EQ(read_bytes(root() / "dat" / "earth.dat"), stored);
}

}  // namespace
}  // namespace gtd::test
