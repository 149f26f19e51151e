/*
 * Drives the screen palette job of colors with scripted keys and clicks, then checks the two
 * palette files, the host's colour calls or the drawn screen. A palette entry selects one of 64
 * colour registers, and the keys change either that choice or the register's red, green and blue.
 * The fixture keeps one host for a test, so what one run saves is where the next one starts,
 * unless start_from_standard removes the files. run expects the program to return, run_open
 * expects the script to end first.
 */
#include <gtest/gtest.h>

#include "colors_fixture.hpp"
#include "programs/colors/colors.hpp"
#include "programs/colors/palette.hpp"

namespace gtd::tools::test_colors {
namespace {

using test::Bytes;

constexpr std::string_view kVga = "dat\\vga.pal", kEga = "dat\\ega.pal";
constexpr int kRed = 20, kGreen = 21, kBlue = 22;

struct ScreenPalette : ::testing::Test {
    ColorsHost host;
    ScreenPalette() { host.job(kScreenPaletteJob); }
    int run(std::initializer_list<key::Code> keys) {
        host.queue_keys(keys);
        return colors_main(host);
    }
    void run_open(std::initializer_list<key::Code> keys) {
        host.queue_keys(keys);
        EXPECT_THROW(colors_main(host), test::ScriptEnded);
    }
    // Without palette files the job starts from the standard colours.
    void start_from_standard() {
        std::filesystem::remove(host.temp_root().at(kVga));
        std::filesystem::remove(host.temp_root().at(kEga));
    }
    Bytes vga() { return host.temp_root().read(kVga); }
    Bytes ega() { return host.temp_root().read(kEga); }
    // The colour register's red, green and blue as saved.
    Bytes saved_colour(int reg) {
        Bytes v = vga();
        // Needs a file of the full 192 bytes: register 3Fh takes bytes 189 to 191.
        return Bytes(v.begin() + reg * 3, v.begin() + reg * 3 + 3);
    }
    // The scale has bars in columns 0 and 65 and shows value v at column v + 1, so 0 is found at 1
    // and 42 at 43. Returns -1 when the row has no plus.
    int plus_at(int row) {
        Bytes scale = host.row_text(row, 0, 66);
        for (int c = 0; c < 66; ++c)
            if (scale[static_cast<std::size_t>(c)] == '+') return c;
        return -1;
    }
};

TEST(StandardRegisters, AreTheAdaptersColoursAfterAModeSet) {
    const colors::Registers r = colors::standard_registers();
    EXPECT_EQ(r.colour[0x00], (std::array<std::uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(r.colour[0x01], (std::array<std::uint8_t, 3>{0, 0, 42}));
    EXPECT_EQ(r.colour[0x14], (std::array<std::uint8_t, 3>{42, 21, 0}));  // brown
    EXPECT_EQ(r.colour[0x38], (std::array<std::uint8_t, 3>{21, 21, 21}));
    EXPECT_EQ(r.colour[0x3F], (std::array<std::uint8_t, 3>{63, 63, 63}));
    const std::array<std::uint8_t, 17> palette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                                                  0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B,
                                                  0x3C, 0x3D, 0x3E, 0x3F, 0x00};
    EXPECT_EQ(r.palette, palette);
}

TEST_F(ScreenPalette, SaveWritesBothFilesAndLeavingTellsTheHost) {
    ASSERT_EQ(run({key::F9, key::Esc}), 0);
    const colors::Registers r = colors::standard_registers();
    auto file = colors::vga_file(r);
    EXPECT_EQ(vga(), Bytes(file.begin(), file.end()));
    EXPECT_EQ(ega(), Bytes(r.palette.begin(), r.palette.end()));
    EXPECT_EQ(host.calls_of(2), 1);
    EXPECT_EQ(host.window_depth(), 0);

    ColorsHost unsaved;
    unsaved.job(kScreenPaletteJob);
    unsaved.queue_keys({key::F4, key::F10});
    EXPECT_EQ(colors_main(unsaved), 0);
    EXPECT_FALSE(unsaved.temp_root().exists(kVga));
    EXPECT_FALSE(unsaved.temp_root().exists(kEga));
}

TEST_F(ScreenPalette, ComponentsStayWithinZeroAndSixtyThree) {
    // White (register 3Fh): red raised, all raised, stay at 63; blue lowered once.
    // Black (register 00h): all lowered and the red lowered stay at 0.
    ASSERT_EQ(run({key::ShiftTab, key::F4, key::F6, key::F3, key::F3, key::F5, key::Tab, key::F7,
                   key::F3, key::F5, key::F9, key::Esc}),
              0);
    // F3 steps from red to green to blue and round to red again, and Tab keeps the chosen
    // component. Two presses reach blue, which F5 takes from 63 to 62; the third comes after Tab
    // has wrapped from entry 15 to 0 and is back on red.
    EXPECT_EQ(saved_colour(0x3F), (Bytes{63, 63, 62}));
    EXPECT_EQ(saved_colour(0x00), (Bytes{0, 0, 0}));
    EXPECT_EQ(saved_colour(0x01), (Bytes{0, 0, 42}));
}

// A second run starts from what the first saved: its F9 keeps the first run's change, and a
// damaged palette file counts for nothing.
TEST_F(ScreenPalette, StartsFromTheSavedPalette) {
    ASSERT_EQ(run({key::F4, key::PgDn, key::F9, key::Esc}), 0);
    const Bytes first_vga = vga(), first_ega = ega();
    // F4 raised the red of register 0 before PgDn moved entry 0 on to register 1, so both files
    // now differ from the standard ones.
    ASSERT_EQ(first_ega[0], 1);
    ASSERT_EQ(run({key::F9, key::Esc}), 0);
    EXPECT_EQ(vga(), first_vga);
    EXPECT_EQ(ega(), first_ega);

    host.temp_root().write(kVga, Bytes(191, 70));  // short: the standard colours stand
    // The two files are judged apart: the 191 bytes above are one short of 64 * 3, while these 17
    // have the full length and are kept, although 41h is above 63.
    host.temp_root().write(kEga, Bytes(17, 0x41));
    ASSERT_EQ(run({key::F9, key::Esc}), 0);
    const auto standard = colors::vga_file(colors::standard_registers());
    EXPECT_EQ(vga(), Bytes(standard.begin(), standard.end()));
    EXPECT_EQ(ega(), Bytes(17, 0x41));
}

// F2 steps to the next entry as Tab does, so the first script also arrives at entry 5.
TEST_F(ScreenPalette, PaletteEntriesSelectRegistersModuloSixtyFour) {
    // Entry 5: PgUp six times from register 5 reaches 63, PgDn then gives 0.
    ASSERT_EQ(run({key::Tab, key::Tab, key::F2, key::Tab, key::Tab, key::PgUp, key::PgUp, key::PgUp,
                   key::PgUp, key::PgUp, key::PgUp, key::F9, key::Esc}),
              0);
    EXPECT_EQ(ega()[5], 63);
    // Otherwise the next run would start with entry 5 at 63 instead of 5.
    start_from_standard();
    ASSERT_EQ(run({key::Tab, key::Tab, key::Tab, key::Tab, key::Tab, key::PgUp, key::PgUp,
                   key::PgUp, key::PgUp, key::PgUp, key::PgUp, key::PgDn, key::F9, key::Esc}),
              0);
    EXPECT_EQ(ega()[5], 0);
    start_from_standard();
    // The component keys now change register 0 through entry 5.
    ASSERT_EQ(run({key::Tab, key::Tab, key::Tab, key::Tab, key::Tab, key::PgUp, key::F4, key::F9,
                   key::Esc}),
              0);
    EXPECT_EQ(ega()[5], 4);
    // One PgUp takes entry 5 to register 4, whose red F4 raises from 42 to 43.
    EXPECT_EQ(saved_colour(4), (Bytes{43, 0, 0}));
}

TEST_F(ScreenPalette, CancelPutsTheHostsPaletteBack) {
    // F9 after F8 writes what is left in memory, which shows that the raised components and the
    // moved entry are both undone.
    ASSERT_EQ(run({key::F6, key::PgDn, key::F8, key::F9, key::Esc}), 0);
    const colors::Registers r = colors::standard_registers();
    auto file = colors::vga_file(r);
    EXPECT_EQ(vga(), Bytes(file.begin(), file.end()));
    EXPECT_EQ(ega(), Bytes(r.palette.begin(), r.palette.end()));
    EXPECT_EQ(host.calls_of(1), 1);
}

TEST_F(ScreenPalette, DrawsBoxesScalesAndTheCurrentColour) {
    run_open({key::Tab, key::F3, key::F3});  // colour 1, blue
    EXPECT_EQ(host.row_text(18, 0, 52),
              bytes("Текущий цвет: синий               Номер: 01  Код: 01"_cp));
    EXPECT_EQ(plus_at(kRed), 1);
    EXPECT_EQ(plus_at(kGreen), 1);
    EXPECT_EQ(plus_at(kBlue), 43);
    EXPECT_EQ(host.row_text(kBlue, 0, 1), bytes("|"_cp));
    EXPECT_EQ(host.row_text(kBlue, 65, 1), bytes("|"_cp));
    EXPECT_EQ(host.row_text(kBlue, 67, 7), bytes("Синий  "_cp));
    EXPECT_EQ(host.attribute(67, kBlue), 0x0F);
    EXPECT_EQ(host.attribute(67, kRed), 0x07);
    // Box 1 (current) at column 20 of rows 1-4 in colour 1; box 6 at column 40 of rows 5-8.
    EXPECT_EQ(host.row_text(1, 20, 20), Bytes(20, '*'));
    // Mind the order of arguments: attribute and queue_click take the column first, row_text the
    // row.
    EXPECT_EQ(host.attribute(39, 4), 0x01);
    EXPECT_EQ(host.row_text(8, 40, 20), Bytes(20, 0xFA));
    EXPECT_EQ(host.attribute(40, 8), 0x06);
    EXPECT_EQ(host.row_text(1, 0, 1), Bytes(1, 0xFA));
    EXPECT_EQ(host.key_labels[2], "Спектр"_cp);
}

TEST_F(ScreenPalette, ClicksSelectBoxComponentAndValue) {
    // Boxes stand four to a row, 20 columns by 4 rows, starting at row 1, so box 10 covers columns
    // 40-59 of rows 9-12.
    host.queue_click(45, 10);         // box 10 (register 3Ah: 21, 63, 21)
    host.queue_click(70, kBlue);      // the blue label
    host.queue_key(key::F5);          // blue 20
    host.queue_click(11, kRed);       // red 10
    // Key labels are 8 columns wide, so the ninth starts at column 64.
    host.queue_click(8 * 8 + 3, 24);  // label 9: save
    host.queue_key(key::Esc);
    ASSERT_EQ(colors_main(host), 0);
    EXPECT_EQ(saved_colour(0x3A), (Bytes{10, 63, 20}));
}

}  // namespace
}  // namespace gtd::tools::test_colors
