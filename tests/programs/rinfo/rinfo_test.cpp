// The notes viewer, on a scripted host.
#include <gtest/gtest.h>

#include "formats/tariff_notes.hpp"
#include "kit/exit_code.hpp"
#include "programs/rinfo/rinfo.hpp"
#include "support/tariff_host.hpp"

namespace gtd::tariff {
namespace {

using test::text;

// Drives rinfo_main through a fake host: a test puts a key in the exchange buffer with request(),
// runs the program, then reads what the host recorded as viewed texts and messages. Those records
// add up over several runs in one test.
class RinfoTest : public testing::Test {
  protected:
    void request(std::string_view key) {
        // Blanks wipe the previous request, so a shorter key is not followed by old digits.
        host.exchange_buffer.fill(' ');
        host.exchange_buffer[0] = 4;
        std::copy(key.begin(), key.end(), host.exchange_buffer.begin() + 1);
    }
    test::FakeHost host;
};

TEST_F(RinfoTest, ShowsTheFirstMatchingNoteOrSaysThereIsNone) {
    // Both notes fit the key 16847130000, since 168471 and 16847130 are both prefixes of it. The
    // first stored is expected, not the longer match.
    const std::vector<formats::notes::Note> notes = {{text("168471"), text("Позиция 8471")},
                                                     {text("16847130"), text("Субпозиция")}};
    host.temp_root().write("dat\\code.esr", formats::notes::stored_notes(notes));
    request("16847130000");
    EXPECT_EQ(rinfo_main(host), common::kExitNormal);
    ASSERT_EQ(host.viewed_texts.size(), 1u);
    // The viewer is handed the text read from the note on; it ends at the end-of-note byte.
    auto expected = text("Позиция 8471");
    expected.push_back(formats::notes::kEndOfNote);
    // Guards the comparison below, which reads expected.size() bytes from the viewed text without
    // checking its length.
    ASSERT_GE(host.viewed_texts[0].size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), host.viewed_texts[0].begin()));

    // 168471 is no prefix of 16847200000, so no note fits. The message names the code without the
    // key's first two characters.
    request("16847200000");
    EXPECT_EQ(rinfo_main(host), common::kExitNormal);
    ASSERT_EQ(host.messages.size(), 1u);
    auto message = text(" Нет справки по коду 847200000\r\n");
    EXPECT_EQ(host.messages[0], message);
}

TEST_F(RinfoTest, WithoutTheFileOrMemoryTheMessageIsShown) {
    request("16847130000");
    EXPECT_EQ(rinfo_main(host), common::kExitNormal);
    EXPECT_EQ(host.messages.size(), 1u);
    host.temp_root().write("dat\\code.esr",
                           formats::notes::stored_notes(
                               std::vector<formats::notes::Note>{{text("16"), text("Раздел 16")}}));
    std::uint16_t largest = 0;
    (void)host.dos().arena.allocate(0xFFFF, &largest);  // asks only for the largest free block
    // Leaves 2000 units of the largest block free. The file now exists and its note 16 fits the
    // key, so the second message can't come from a missing file or note.
    ASSERT_TRUE(host.dos().arena.allocate(static_cast<std::uint16_t>(largest - 2000)).ok());
    EXPECT_EQ(rinfo_main(host), common::kExitNormal);
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(host.viewed_texts.empty());
}

}  // namespace
}  // namespace gtd::tariff
