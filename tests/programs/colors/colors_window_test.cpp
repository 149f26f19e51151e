/*
 * Drives the window colours job of colors on a fake host and checks the list window, the movement
 * in it and the saved table. The table has one byte for an element, background in the high nibble
 * and foreground in the low one; the list holds the captions in 32-byte records. The fixture
 * writes both files before the program starts, and the tests then compare the table on disk or the
 * screen left by run_open, whose script has to end while the window is open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "colors_fixture.hpp"
#include "programs/colors/colors.hpp"

namespace gtd::tools::test_colors {
namespace {

using test::Bytes;

constexpr std::string_view kTable = "dat\\eva.pal", kList = "dat\\eva.dat";
constexpr std::uint8_t kWindowColour = 0x3F;
// Element rows 7-16; captions from column 23, the numbers from column 49.
constexpr int kFirstRow = 7, kCaptionColumn = 23, kNumbersColumn = 49;

struct WindowColours : ::testing::Test {
    ColorsHost host;
    Bytes table;
    WindowColours() {
        host.job(kWindowColoursJob);
        // Captions outside the current row are drawn in the colour the host gives for group 4,
        // index 3; it must differ from F0h, the mark current_row looks for.
        host.colours[{4, 0x03}] = kWindowColour;
        // The 43 bytes all differ, also after the three changes below, so a colour shown or saved
        // for the wrong element is noticed. The last is 42 * 5 = 210 and still fits a byte.
        for (int k = 0; k < 43; ++k) table.push_back(static_cast<std::uint8_t>(k * 5));
        table[0] = 0x7A;  // background 7, foreground 10
        table[1] = 0xF3;  // background 15
        table[2] = 0x1F;  // foreground 15
        host.temp_root().write(kTable, table);
        Bytes list;
        for (int k = 1; k <= 43; ++k) {
            std::string record = "element " + std::to_string(k);
            // The number has to start at byte 25: element 1 has 9 characters of text, 16 blanks,
            // its digit and 6 blanks.
            record.resize(25, ' ');
            record += std::to_string(k);
            record.resize(32, ' ');
            list.insert(list.end(), record.begin(), record.end());
        }
        host.temp_root().write(kList, list);
    }
    // Runs until the script ends, leaving the screen as the program drew it.
    void run_open(std::initializer_list<key::Code> keys) {
        host.queue_keys(keys);
        EXPECT_THROW(colors_main(host), test::ScriptEnded);
    }
    static Bytes caption(const ColorsHost& h, int row) {
        return h.row_text(row, kCaptionColumn, 12);
    }
    Bytes caption(int row) { return caption(host, row); }
    Bytes numbers(int row) { return host.row_text(row, kNumbersColumn, 5); }
    static Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }
    // Returns -1 when no row is marked, and the lower one if two are.
    static int current_row(const ColorsHost& h) {
        int found = -1;
        for (int row = kFirstRow; row < kFirstRow + 10; ++row)
            if (h.attribute(kCaptionColumn, row) == 0xF0) found = row;
        return found;
    }
    int current_row() { return current_row(host); }
};

TEST_F(WindowColours, ShowsCaptionsAndNumbersInEachElementsColour) {
    run_open({});
    ASSERT_EQ(host.opened_windows.size(), 1u);
    EXPECT_EQ(host.opened_windows[0], (Rect{21, 6, 57, 17}));
    EXPECT_EQ(host.titles.back(), bytes(" НАСТРОЙКА ЦВЕТА ОКОН "_cp));
    EXPECT_EQ(caption(kFirstRow), text("element 1   "));
    EXPECT_EQ(numbers(kFirstRow), text("07/10"));
    EXPECT_EQ(numbers(kFirstRow + 1), text("15/03"));
    EXPECT_EQ(caption(kFirstRow + 9), text("element 10  "));
    EXPECT_EQ(host.attribute(kNumbersColumn, kFirstRow + 1), 0xF3);
    // The current row: F0h over the blank before the caption and the caption, not the numbers.
    EXPECT_EQ(host.attribute(kCaptionColumn - 1, kFirstRow), 0xF0);
    EXPECT_EQ(host.attribute(kCaptionColumn + 24, kFirstRow), 0xF0);
    EXPECT_EQ(host.attribute(kCaptionColumn + 25, kFirstRow), kWindowColour);
    EXPECT_EQ(host.attribute(kCaptionColumn, kFirstRow + 1), kWindowColour);
}

TEST_F(WindowColours, MovingScrollsByOneRowAndPagesWithinTheList) {
    struct Case {
        std::vector<key::Code> keys;
        std::string top_caption;
        int current_row;
    };
    // Nine of the ten Down presses reach the last row, and the tenth scrolls the top to element 2.
    // In the sixth case the current element goes 11, 21, 22, 12, so the page starts at 11 with the
    // mark one row down.
    const Case cases[] = {
        {{key::Up}, "element 1   ", kFirstRow},
        {{key::Down, key::Down}, "element 1   ", kFirstRow + 2},
        {std::vector<key::Code>(10, key::Down), "element 2   ", kFirstRow + 9},
        {{key::PgDn}, "element 11  ", kFirstRow},
        {std::vector<key::Code>(6, key::PgDn), "element 34  ", kFirstRow + 9},  // element 43
        {{key::PgDn, key::PgDn, key::Down, key::PgUp}, "element 11  ", kFirstRow + 1},
        {{key::Down, key::PgUp}, "element 1   ", kFirstRow},
    };
    for (const Case& c : cases) {
        // A new host for each case, as its keys must start from element 1. It gets the list but no
        // table, since only captions and the mark are compared.
        auto fresh = std::make_unique<ColorsHost>();
        fresh->job(kWindowColoursJob);
        fresh->temp_root().write(kList, host.temp_root().read(kList));
        for (key::Code k : c.keys) fresh->queue_key(k);
        EXPECT_THROW(colors_main(*fresh), test::ScriptEnded);
        EXPECT_EQ(caption(*fresh, kFirstRow), text(c.top_caption)) << c.keys.size() << " keys";
        EXPECT_EQ(current_row(*fresh), c.current_row) << c.keys.size() << " keys";
    }
}

TEST_F(WindowColours, BackgroundAndForegroundStepsWrapInTheirNibble) {
    // Element 1 (7/10): F2 -> 8/10. Element 2 (15/3): F2 -> 0/3. Element 3 (1/15): F3 -> 1/0.
    host.queue_keys({key::F2, key::Down, key::F2, key::Down, key::F3, key::F3, key::F9, key::Esc});
    ASSERT_EQ(colors_main(host), 0);
    Bytes expected = table;
    expected[0] = 0x8A;
    expected[1] = 0x03;
    // Both F3 presses fall on element 3: 1Fh becomes 10h, then 11h, with no carry into the
    // background.
    expected[2] = 0x11;
    EXPECT_EQ(host.temp_root().read(kTable), expected);
    EXPECT_EQ(host.calls_of(2), 1);  // the host takes the colours at the end
}

TEST_F(WindowColours, ChangesAreWrittenOnlyByF9) {
    host.queue_keys({key::F2, key::F3, key::Down, key::F2, key::F10});
    ASSERT_EQ(colors_main(host), 0);
    EXPECT_EQ(host.temp_root().read(kTable), table);
    EXPECT_EQ(host.window_depth(), 0);
    // The host is told on leaving even when nothing was saved.
    EXPECT_EQ(host.calls_of(2), 1);
}

TEST_F(WindowColours, F4NamesTheColours) {
    run_open({key::F4, key::Enter, key::Down});
    ASSERT_EQ(host.text_windows.size(), 1u);
    Bytes expected = bytes("Цвет фона: светло-серый    \r\nЦвет символа: светло-зеленый  "_cp);
    EXPECT_EQ(host.text_windows[0], expected);
    EXPECT_EQ(current_row(), kFirstRow + 1);  // the key that closed it did nothing else
    EXPECT_EQ(host.window_depth(), 1);
}

TEST_F(WindowColours, MissingOrOversizedFilesAreNotReported) {
    std::filesystem::remove(host.temp_root().at(kTable));
    Bytes long_list(43 * 32 + 500, 'x');
    host.temp_root().write(kList, long_list);
    run_open({key::F3, key::F9});
    EXPECT_TRUE(host.messages.empty());
    // The missing table counts as 43 zero bytes, so one F3 gives 00/01, and F9 writes a file of 43
    // bytes.
    EXPECT_EQ(numbers(kFirstRow), text("00/01"));
    Bytes expected(43, 0);
    expected[0] = 0x01;
    EXPECT_EQ(host.temp_root().read(kTable), expected);

    ColorsHost bare;
    bare.job(kWindowColoursJob);
    bare.queue_keys({key::PgDn, key::F2, key::Esc});
    EXPECT_EQ(colors_main(bare), 0);
    EXPECT_FALSE(bare.temp_root().exists(kTable));
}

TEST_F(WindowColours, ClicksMoveThePageAndTheCurrentRowOrGiveTheirKey) {
    host.queue_click(57, 17);             // right frame, bottom: PgDn
    // After PgDn the page starts at element 11, so the fourth row is element 14, byte 13 of the
    // table.
    host.queue_click(30, kFirstRow + 3);  // element 14
    host.queue_key(key::F2);
    host.queue_click(57, 6);          // right frame, top: PgUp
    host.queue_click(8 * 8 + 1, 24);  // label 9: save
    host.queue_key(key::Esc);
    ASSERT_EQ(colors_main(host), 0);
    Bytes expected = table;
    // 13 * 5 is 41h and becomes 51h; a background of 4 has room to grow, so adding 10h needs no
    // wrap.
    expected[13] = static_cast<std::uint8_t>(expected[13] + 0x10);
    EXPECT_EQ(host.temp_root().read(kTable), expected);
}

TEST(ColorsJob, OtherJobWordsEndAtOnce) {
    for (std::uint16_t word : {0x0000, 0x0004, 0x0105, 0x0503}) {
        ColorsHost host;
        host.job(word);
        // An unknown job still ends with exit code 0, but opens no window and makes no group 2
        // call.
        EXPECT_EQ(colors_main(host), 0) << word;
        EXPECT_TRUE(host.opened_windows.empty()) << word;
        EXPECT_EQ(host.calls_of(2), 0) << word;
    }
}

}  // namespace
}  // namespace gtd::tools::test_colors
