/*
 * Drives the host's record chooser with scripted keys, typed text and clicks over a small
 * dictionary kept on disk in scrambled form. The fixture keeps the plain bytes as well: the
 * chooser gets their beginning as the header and reads the records from the scrambled file. Input
 * is queued on the backend before the call, because the call returns only once a record is chosen
 * or the choice is given up. The tests then look at the result code, the answer bytes and, in
 * places, the last presented screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "formats/bytes.hpp"
#include "formats/dictionary.hpp"
#include "formats/scramble.hpp"
#include "shell_fixture.hpp"

namespace gtd::test {
namespace {

constexpr std::string_view kPath = "dat\\earth.dat";

// A country dictionary: name (12), code (3); the third record deleted.
std::vector<std::uint8_t> countries() {
    // Field names and values are encoded to cp866 first, so the widths 12 and 3 count bytes, one
    // for each letter.
    std::vector<formats::DictionaryFieldSpec> fields = {{cp866::encode("Страна"), 12},
                                                        {cp866::encode("Код"), 3}};
    std::vector<formats::DictionaryTexts> records;
    for (auto [name, code] : {std::pair{"Германия", "276"},
                              {"Украина", "804"},
                              {"Удалена", "000"},
                              {"Франция", "250"},
                              {"Уганда", "800"}})
        records.push_back({cp866::encode(name), cp866::encode(code)});
    auto plain = *formats::build_dictionary(fields, records);
    auto header = *formats::parse_dictionary_header(plain);
    // Record numbers start at 1, so 3 is "Удалена". Only its mark changes; the text stays in
    // place.
    plain[header.record_offset(3)] = formats::kRecordDeleted;
    // Five records were built and one is now marked deleted, so the header count is set to 4 to
    // agree with the marks.
    formats::put_u32(plain, formats::dictionary_header::live_count, 4);
    return plain;
}

class RecordChooserTest : public ShellTest {
  protected:
    void SetUp() override {
        plain_ = countries();
        root.write(kPath, formats::scrambled(plain_));
    }
    std::uint16_t choose(std::vector<std::uint8_t>& answer, std::string_view path = kPath) {
        // Passes at most the first 1024 bytes. The size check is needed because first() must not
        // be asked for more than the span holds.
        ByteSpan header = std::span(plain_).first(1024 < plain_.size() ? 1024 : plain_.size());
        return host().choose_record(path, header, answer);
    }
    static std::string record_text(const std::vector<std::uint8_t>& answer) {
        // Byte 0 is the record's mark and the 12 + 3 bytes of text follow it, so the answer must
        // hold at least 16 bytes.
        return text_of(std::span(answer).subspan(1, 15));
    }
    // The header given to the chooser is a view into this vector. A test that writes another
    // dictionary to kPath must replace it too, or header and file disagree.
    std::vector<std::uint8_t> plain_;
};

TEST_F(RecordChooserTest, EnterChoosesTheCurrentLiveRecord) {
    // The bar starts on "Германия"; the first Down reaches "Украина" and the second passes over
    // the deleted record to "Франция".
    backend.keys({key::Down, key::Down, key::Enter});
    // The buffer is larger than the 16-byte record and filled with 0xEE, so a write past the
    // record would show at index 16.
    std::vector<std::uint8_t> answer(64, 0xEE);
    EXPECT_EQ(choose(answer), kDone);
    EXPECT_EQ(answer[0], formats::kRecordLive);
    EXPECT_EQ(record_text(answer), "Франция     250");  // the deleted record is not offered
    EXPECT_EQ(answer[16], 0xEE);
    EXPECT_TRUE(same_screen(host().video(), screen::VideoBuffer()));
    // The list showed the live records with the column titles.
    EXPECT_GE(row_with(backend.presented, "Страна"), 0);
    EXPECT_GE(row_with(backend.presented, "Уганда"), 0);
    EXPECT_EQ(row_with(backend.presented, "Удалена"), -1);
}

TEST_F(RecordChooserTest, TypedTextFindsTheFirstFieldCaseBlind) {
    // "у" alone would stop at "Украина"; adding "г" moves on to "Уганда". No record starts with
    // "угx", and the choice stays where it was.
    backend.type("у").type("г").type("x").keys({key::Enter});
    std::vector<std::uint8_t> answer(16);
    EXPECT_EQ(choose(answer), kDone);
    EXPECT_EQ(record_text(answer), "Уганда      800");

    // The search text starts empty on a new call. After Backspace the first match from the top
    // counts, not the record the bar was on.
    backend.type("УГ").keys({key::Backspace, key::Enter});  // back to "У": Украина
    EXPECT_EQ(choose(answer), kDone);
    EXPECT_EQ(record_text(answer), "Украина     804");
}

TEST_F(RecordChooserTest, EscCancelsAndLeavesTheAnswer) {
    // The bar is moved first, so that cancelling is seen to drop a changed position as well.
    backend.keys({key::End, key::Esc});
    std::vector<std::uint8_t> answer(16, 0xEE);
    EXPECT_EQ(choose(answer), kNotFound);
    EXPECT_EQ(answer, std::vector<std::uint8_t>(16, 0xEE));
    backend.click(5, 5, screen::button::right);
    EXPECT_EQ(choose(answer), kNotFound);
}

TEST_F(RecordChooserTest, AClickOnARecordChoosesIt) {
    // This first run is only there to draw the list; its last screen tells which row "Франция" is
    // on.
    backend.keys({key::Esc});
    std::vector<std::uint8_t> answer(16);
    choose(answer);
    int row = row_with(backend.presented, "Франция");
    ASSERT_GE(row, 0);
    backend.click(40, row);
    EXPECT_EQ(choose(answer), kDone);
    EXPECT_EQ(record_text(answer), "Франция     250");
}

TEST_F(RecordChooserTest, AFilteredFileIsReadAtTheCallersHeaderPlaces) {
    // Records 2 and 4 behind a header area that holds nothing (as the editor filters).
    auto header = *formats::parse_dictionary_header(plain_);
    // Zeros of the full header length keep the records at the offsets the given header states,
    // while the file itself has no layout to read.
    std::vector<std::uint8_t> filtered(header.header_length, 0);
    for (std::uint32_t n : {2u, 4u}) {
        auto at = plain_.begin() + static_cast<std::ptrdiff_t>(header.record_offset(n));
        filtered.insert(filtered.end(), at, at + static_cast<std::ptrdiff_t>(header.record_size()));
    }
    root.write("dat\\tmpbase.dat", formats::scrambled(filtered));
    std::vector<std::uint8_t> given = plain_;  // the dictionary's own first bytes
    formats::put_u32(given, formats::dictionary_header::live_count, 2);

    // With two records the first Down already reaches "Франция"; the second must stay there and
    // not run past the end.
    backend.keys({key::Down, key::Down, key::Enter});
    std::vector<std::uint8_t> answer(16);
    EXPECT_EQ(host().choose_record("dat\\tmpbase.dat", given, answer), kDone);
    EXPECT_EQ(record_text(answer), "Франция     250");
}

TEST_F(RecordChooserTest, NothingToChooseGivesNotFoundAtOnce) {
    std::vector<std::uint8_t> answer(16);
    EXPECT_EQ(choose(answer, "dat\\missing.dat"), kNotFound);
    root.write("dat\\broken.dat", std::string_view("short"));
    EXPECT_EQ(host().choose_record("dat\\broken.dat", ByteSpan{}, answer), kNotFound);
    // Nothing was drawn in either case. No keys are queued here, so the chooser has to give up
    // before it waits for input.
    EXPECT_EQ(backend.presents, 0);
}

TEST_F(RecordChooserTest, ALongListPagesAndEndsAtItsLastRecord) {
    std::vector<formats::DictionaryFieldSpec> fields = {{cp866::encode("Номер"), 4}};
    std::vector<formats::DictionaryTexts> records;
    for (int i = 1; i <= 40; ++i) records.push_back({cp866::encode(std::to_string(1000 + i))});
    // Replaces the fixture's dictionary, so choose() passes the header of the 40-record file. A
    // record is now 5 bytes: the mark and four digits.
    plain_ = *formats::build_dictionary(fields, records);
    root.write(kPath, formats::scrambled(plain_));
    std::vector<std::uint8_t> answer(5);

    backend.keys({key::PgDn, key::Enter});
    EXPECT_EQ(choose(answer), kDone);
    EXPECT_EQ(text_of(std::span(answer).subspan(1)), "1016");  // one page is 15 rows
    backend.keys({key::End, key::Enter});
    EXPECT_EQ(choose(answer), kDone);
    EXPECT_EQ(text_of(std::span(answer).subspan(1)), "1040");
    // PgUp from 1040 lands on 1011, the top of the page 1011-1025, and not on 1025; Up then gives
    // 1010.
    backend.keys({key::End, key::PgUp, key::Up, key::Enter});
    EXPECT_EQ(choose(answer), kDone);
    EXPECT_EQ(text_of(std::span(answer).subspan(1)), "1010");  // page 1026-1040, up 15, up 1
}

}  // namespace
}  // namespace gtd::test
