// The act files: names, lines, and the acts the builder makes from data/law.
#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"
#include "formats/law_text.hpp"
#include "formats/scramble.hpp"
#include "mkroot/demo_root.hpp"
#include "mkroot/law_texts_data.hpp"
#include "support/temp_root.hpp"

namespace gtd::tools::lawbk_test {
namespace {

using test::Bytes;

// Shorter numbers get leading zeros; 99999 is the largest that fits the five digits.
TEST(LawText, FileNameCarriesTheNumberInFiveDigits) {
    EXPECT_EQ(formats::law_file_path(1), "dat\\law00001.dat");
    EXPECT_EQ(formats::law_file_path(12345), "dat\\law12345.dat");
    EXPECT_EQ(formats::law_file_path(99999), "dat\\law99999.dat");
}

TEST(LawText, LinesPastWhatTheTextHoldsAreBlank) {
    Bytes plain(68 + 10, 'a');
    const auto full = formats::law_line(plain, 0);
    const auto part = formats::law_line(plain, 1);
    const auto none = formats::law_line(plain, 1'000'000);
    EXPECT_EQ(Bytes(full.begin(), full.end()), Bytes(66, 'a'));
    Bytes want(66, ' ');
    std::fill_n(want.begin(), 10, 'a');
    EXPECT_EQ(Bytes(part.begin(), part.end()), want);
    EXPECT_EQ(Bytes(none.begin(), none.end()), Bytes(66, ' '));
}

TEST(LawText, StoredLinesArePaddedEndedAndScrambled) {
    // One line shorter than 66 and one longer: "ab" is padded with blanks, and the 70 characters
    // are cut to 66, so the second line still starts at byte 68.
    const std::vector<Bytes> lines = {Bytes{'a', 'b'}, Bytes(70, 'c')};
    const Bytes plain = formats::descrambled(formats::stored_law_text(lines));
    ASSERT_EQ(plain.size(), 2u * 68);
    Bytes first(66, ' ');
    first[0] = 'a';
    first[1] = 'b';
    EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 66), first);
    EXPECT_EQ(Bytes(plain.begin() + 66, plain.begin() + 68), (Bytes{'\r', '\n'}));
    EXPECT_EQ(Bytes(plain.begin() + 68, plain.begin() + 134), Bytes(66, 'c'));
}

TEST(LawTextSource, CommentsAreLeftOutAndBlankLinesKept) {
    auto stored = mkroot::compile_law_text("# note\nЗакон\n\nконец\n");
    ASSERT_TRUE(stored.ok()) << stored.error.text();
    const Bytes plain = formats::descrambled(stored.value);
    // Four source lines give three stored ones: the comment takes no place, the empty line does,
    // and the final line break does not start a fourth.
    ASSERT_EQ(plain.size(), 3u * 68);
    const auto first = formats::law_line(plain, 0);
    const auto want = cp866::encode("Закон");
    EXPECT_TRUE(std::equal(want.begin(), want.end(), first.begin()));
    EXPECT_EQ(formats::law_line(plain, 1)[0], ' ');
}

TEST(LawTextSource, RefusesLongLinesAndForeignCharacters) {
    auto built = mkroot::compile_law_text("# c\nok\n" + std::string(67, 'x') + "\n");
    EXPECT_FALSE(built.ok());
    EXPECT_NE(built.error.text().find("line 3"), std::string::npos) << built.error.text();
    EXPECT_TRUE(mkroot::compile_law_text(std::string(66, 'x')).ok());
    auto built2 = mkroot::compile_law_text("日本\n");
    EXPECT_FALSE(built2.ok());
}

// The acts are read from data and written under root. The folders are declared before files
// because its drive map takes root's path when it is built.
struct SourceFolder {
    test::TempRoot data, root;
    dos::Files files{
        dos::DriveMap{root.path(), root.path() / "host" / "a", root.path() / "host" / "b", 2}};
};

TEST(LawTextSource, ActsMustBeNumberedWithoutGaps) {
    SourceFolder f;
    f.data.write("law/law00001.txt", "один\n");
    f.data.write("law/law00003.txt", "три\n");
    auto built = mkroot::write_law_texts(f.files, f.data.path());
    EXPECT_FALSE(built.ok());
    // With 1 and 3 present, the error names the file found after the gap, not the missing number
    // 2.
    EXPECT_NE(built.error.text().find("law00003.txt"), std::string::npos) << built.error.text();
}

TEST(LawTextSource, DemoActsAreBuiltAsShortDemoTexts) {
    SourceFolder f;
    auto built = mkroot::write_law_texts(f.files, mkroot::default_data_dir());
    ASSERT_TRUE(built.ok()) << built.error.text();
    const auto demo = cp866::encode("ДЕМОНСТРАЦИОННЫЙ ТЕКСТ");
    int acts = 0;
    // Counts upwards to the first number without a file, which finds all the acts only because
    // their numbers have no gaps.
    for (; f.root.exists(formats::law_file_path(acts + 1)); ++acts) {
        const Bytes plain = formats::descrambled(f.root.read(formats::law_file_path(acts + 1)));
        EXPECT_EQ(plain.size() % 68, 0u);
        const auto title = formats::law_line(plain, 0);
        EXPECT_NE(std::search(title.begin(), title.end(), demo.begin(), demo.end()), title.end());
    }
    // Without this the test would also pass with no act built, as the loop would check nothing.
    EXPECT_GE(acts, 2);
}

}  // namespace
}  // namespace gtd::tools::lawbk_test
