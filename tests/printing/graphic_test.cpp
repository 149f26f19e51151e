/*
 * Checks graphic printing from single dots up to whole spooled sheets. The band tests set dots by
 * hand, write them as ESC/P bytes and read these back with preview::read_escp_job, so that what a
 * printer would draw is compared with what was set. The fixture tests print declarations through a
 * host that copies the page files before they are deleted, then count dots on the reread pages.
 * Those copies pile up in host.pages, so a test that prints twice has to clear them in between.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/page_description.hpp"
#include "mkroot/diagnostic.hpp"
#include "preview/printed_page.hpp"
#include "printing/declaration_print.hpp"
#include "printing/fixture/print_fixture.hpp"
#include "printing/graphic_band.hpp"
#include "printing/printer_readiness.hpp"

namespace gtd::test {
namespace {

using output::Band;
namespace bit = output::printer_bit;

TEST(GraphicBand, EmptyBandOfA24PinPrinterIsOnlyItsAdvance) {
    Band band(1440);
    std::vector<std::uint8_t> out;
    output::write_band_24_pin(band, out);
    EXPECT_TRUE(out.empty());
    output::write_band_advance(true, out);
    EXPECT_EQ(out, (Bytes{0x1B, 'J', 24}));
}

// The three passes of a band lie 1/216 inch apart. Their steps are written even when there is
// nothing to print, otherwise the bands below would move up.
TEST(GraphicBand, EmptyBandOfA9PinPrinterStepsThreeTimes) {
    Band band(1920);
    std::vector<std::uint8_t> out;
    output::write_band_9_pin(band, out);
    EXPECT_EQ(out, (Bytes{0x1B, 'J', 1, 0x1B, 'J', 1, 0x1B, 'J', 1}));
}

TEST(GraphicBand, TwentyFourPinBandStartsWithBlanksAndEndsAtItsLastDot) {
    Band band(1440);
    band.set(40, 0);
    band.set(41, 23);
    std::vector<std::uint8_t> out;
    // Leading empty columns go out as text blanks: 40 / 18 = 2 whole blanks, so the graphics start
    // at column 36. The 6 columns left take 3 bytes apiece; with the 5-byte ESC * header and the
    // carriage return that makes 2 + 5 + 18 + 1 = 26 bytes.
    output::write_band_24_pin(band, out);
    // two blanks of 18 columns, then columns 36-41
    ASSERT_EQ(out.size(), 2u + 5u + 6u * 3u + 1u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 7), (Bytes{' ', ' ', 0x1B, '*', 39, 6, 0}));
    EXPECT_EQ(out.back(), '\r');
    const auto pages = preview::read_escp_job(out);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].dot(40, 0));
    EXPECT_TRUE(pages[0].dot(41, 23));
    EXPECT_FALSE(pages[0].dot(40, 1));
}

TEST(GraphicBand, NinePinPassesInterleaveTheRows) {
    Band band(1920);
    // Row r is printed in pass r % 3 by pin r / 3: row 4 gives 1 and 1, row 21 gives 0 and 7.
    band.set(50, 4);   // pass 1, pin 1
    band.set(60, 21);  // pass 0, pin 7
    std::vector<std::uint8_t> out;
    output::write_band_9_pin(band, out);
    // the 9-pin printer's page: 1/216 inch down, 240 dots across
    const auto pages = preview::read_escp_job(out);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].dot(50, 4));
    EXPECT_TRUE(pages[0].dot(60, 21));
    EXPECT_EQ(pages[0].dots_across(), 240);
    EXPECT_EQ(pages[0].dots_down(), 216);
    int dots = 0;
    for (int y = 0; y < pages[0].height(); ++y)
        for (int x = 0; x < pages[0].width(); ++x) dots += pages[0].dot(x, y);
    EXPECT_EQ(dots, 2);
}

// Text drawn into a band sets exactly the dots of its glyphs moved to its row: checked dot by
// dot for every vertical place a glyph can overlap the band, and at both side edges.
TEST(GraphicBand, TextSetsTheDotsOfItsGlyphsAtItsRow) {
    std::vector<std::uint8_t> plain(output::kSmallFont.file_size, 0);
    const auto glyph_of = [&](std::uint8_t ch) {
        return plain.begin() + (ch - output::kFirstGlyph) * output::kSmallFont.glyph_size;
    };
    // 'A': 5 columns of irregular dots; ' ': 3 blank columns.
    const auto a = glyph_of('A');
    // Byte 0 of a glyph is its width in columns. The dots begin at byte 2, three bytes a column
    // from the top down, the highest bit uppermost.
    a[0] = 5;
    // For k = 0 this is 0x9D * 3 = 0x1D7, cut to 0xD7: rows 0, 1, 3, 5, 6 and 7 of the first
    // column. An uneven pattern lets a shifted or mirrored column show.
    for (int k = 0; k < 15; ++k) a[2 + k] = static_cast<std::uint8_t>(0x9D * (k + 3) ^ (k << 4));
    glyph_of(' ')[0] = 3;
    const output::GraphicFont font(output::kSmallFont, plain);
    const Bytes text = {'A', ' ', 'A'};
    const auto same = [](std::uint8_t c) { return c; };
    constexpr int kColumns = 20;
    // At -24 and 24 the 24-row glyphs lie just outside the band, so both ends of the loop expect
    // it empty.
    for (int shift = -24; shift <= 24; ++shift)
        for (int x : {-6, -2, 0, 4, 15, 19}) {
            SCOPED_TRACE(testing::Message() << "shift " << shift << ", x " << x);
            Band band(kColumns);
            // The band's top is page row 100 and the text's is 100 + shift, so glyph row r falls
            // on band row r + shift.
            band.draw_text(font, x, 100 + shift, text, 100, same);
            for (int column = 0; column < kColumns; ++column)
                for (int row = 0; row < output::kBandRows; ++row) {
                    // Which glyph column lands here: 'A' at x, the blank, 'A' again at x + 8.
                    int c = column - x;
                    if (c >= 5 && c < 8) c = -1;
                    // With x = 4, column 13 gives c = 9 and then 1, the second column of the
                    // second 'A'. Columns past the text stay at 5 or more and expect no dot.
                    if (c >= 8) c -= 8;
                    const int dot_row = row - shift;
                    // The range checks stand before the array access because c and dot_row can be
                    // negative here.
                    const bool expected = c >= 0 && c < 5 && dot_row >= 0 &&
                                          dot_row < output::kBandRows &&
                                          (a[2 + c * 3 + dot_row / 8] & (0x80 >> (dot_row % 8)));
                    ASSERT_EQ(band.dot(column, row), expected) << column << "," << row;
                }
        }
}

// Page descriptions are in tenths of a millimetre with y negative down the page; scaling gives
// dots with y growing downwards. 254 tenths are one inch, so at 180 dots per inch 254 becomes 180
// and 508 becomes 360.
TEST(PageDescription, ScalingAndCorrections) {
    output::PageDescription page;
    page.lines.push_back({254, -254, 508, -254});
    output::PageText item;
    item.x = 100, item.y = -100;
    item.source = output::PageSource::header;
    page.data.push_back(item);
    // One digit for the sheet, two for the item, then two signed values in tenths of a millimetre.
    // A blank last digit counts as zero: "+10 " is 100 and "-05 " is -50.
    const auto correction = output::parse_correction(cp866_of("101+10 -05 "));
    ASSERT_TRUE(correction);
    EXPECT_EQ(correction->x, 100);
    EXPECT_EQ(correction->y, -50);
    // Corrections have to be applied before scaling, while the page is still in the same units. A
    // positive y means down, hence -100 - (-50) = -50.
    output::apply_correction(page, *correction);
    EXPECT_EQ(page.data[0].x, 200);
    EXPECT_EQ(page.data[0].y, -50);  // 5 mm up
    output::scale_page(page, 180, 180);
    EXPECT_EQ(page.lines[0], (output::PageLine{180, 180, 360, 180}));
    // Fractions are cut off: 200 * 180 / 254 = 141.7 gives 141, and 50 * 180 / 254 = 35.4 gives
    // 35.
    EXPECT_EQ(page.data[0].x, 141);
    EXPECT_EQ(page.data[0].y, 35);
    EXPECT_FALSE(output::parse_correction(cp866_of("301+000+000")));
    EXPECT_FALSE(output::parse_correction(cp866_of("1x1+000+000")));
}

// Keeps the page files the graphic print hands to the spooler (it deletes them afterwards).
class PageKeeper : public FakeHost {
  public:
    using FakeHost::FakeHost;
    std::vector<Bytes> pages;
    std::uint16_t spool_file(std::uint16_t document) override {
        // The file name arrives as a zero-terminated string in the exchange buffer. The copy must
        // be taken during this call; a file that cannot be read adds no entry, so the page counts
        // come out short.
        const std::string name(reinterpret_cast<const char*>(exchange_buffer.data()));
        if (auto bytes = dos().files.read_file(name); bytes.ok()) pages.push_back(bytes.value);
        return FakeHost::spool_file(document);
    }
};

std::size_t dots_of(const preview::PrintedPage& page) {
    std::size_t dots = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) dots += page.dot(x, y);
    return dots;
}

// The longest run of dots on one row: frame lines are long, characters short.
int longest_run(const preview::PrintedPage& page) {
    int longest = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0, run = 0; x < page.width(); ++x) {
            // The run restarts at 0 on a new row, so dots at the right edge do not join those at
            // the next left edge.
            run = page.dot(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    return longest;
}

// The host works in the same directory as root.host and so finds the files PrintRoot put there.
// `root` must stay declared before `host`, which is constructed from it.
class GraphicForms : public ::testing::Test {
  protected:
    GraphicForms() {
        auto built = mkroot_files();
        EXPECT_TRUE(built.ok()) << built.error.text();
    }
    mkroot::Built<> mkroot_files();
    // Prints a declaration of `items` goods items and rereads the kept page files one by one. It
    // returns the pages of everything in host.pages, earlier prints included.
    std::vector<preview::PrintedPage> print(std::uint8_t block, std::size_t items) {
        host.printer_block_bytes[0] = block;
        output::PrinterSetup setup;
        EXPECT_EQ(output::ready_for_printing(host, setup), output::Readiness::ready);
        const auto d = test_declaration(items);
        output::SheetSelection all;
        all.select_all();
        EXPECT_TRUE(output::print_declaration(host, setup, all, {d.header, d.items}));
        std::vector<preview::PrintedPage> out;
        for (const auto& bytes : host.pages)
            for (auto& page : preview::read_escp_job(bytes)) out.push_back(std::move(page));
        return out;
    }
    PrintRoot root;
    PageKeeper host{root.host.root()};
};

}  // namespace
}  // namespace gtd::test

#include "formats/scramble.hpp"
#include "mkroot/console_font.hpp"
#include "mkroot/dictionary_data.hpp"
#include "mkroot/graphic_fonts_data.hpp"
#include "mkroot/graphic_pages_data.hpp"

namespace gtd::test {
namespace {

// The console font is read first because the graphic font files are made from it; if that fails,
// its error is handed on and nothing is written.
mkroot::Built<> GraphicForms::mkroot_files() {
    auto font = mkroot::read_console_font(mkroot::console_font_folder());
    if (!font.ok()) return dos::failure(std::move(font.error));
    return mkroot::in_order(
        [&] { return mkroot::write_graphic_fonts(host.dos().files, font.value); },
        [&] { return mkroot::write_graphic_pages(host.dos().files, GTD_SOURCE_DIR "/data"); });
}

TEST_F(GraphicForms, EachSheetIsOnePageFileDeletedAfterItsSubmission) {
    const auto pages = print(bit::pins24 | bit::graphic | bit::unified_form, 2);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(host.spooled.size(), 2u);
    for (const auto& job : host.spooled) {
        EXPECT_EQ(job.document, 42);
        EXPECT_TRUE(job.file.starts_with("tmp\\"));
        EXPECT_FALSE(host.dos().files.exists(job.file));
    }
    EXPECT_EQ(pages[0].dots_across(), 180);
    ASSERT_EQ(host.progress_texts.size() > 0, true);
    EXPECT_EQ(host.progress_texts.back(), cp866_of("Декларация N 00042  лист 02  выполнено 100%"));
}

// A page file that cannot be written whole (a full disk) is not spooled: the print ends there,
// said, and the file is gone.
TEST_F(GraphicForms, APageFileNotWrittenWholeIsSaidAndNotSpooled) {
    host.printer_block_bytes[0] = bit::pins24 | bit::graphic | bit::unified_form;
    output::PrinterSetup setup;
    ASSERT_EQ(output::ready_for_printing(host, setup), output::Readiness::ready);
    const auto d = test_declaration(4);
    output::SheetSelection all;
    all.select_all();
    // Set after the readiness check, so that the limit applies to the print alone. Four items need
    // two sheets, and the single message expected below shows that the second one was not tried.
    host.dos().files.limit_writes(5000);
    EXPECT_FALSE(output::print_declaration(host, setup, all, {d.header, d.items}));
    host.dos().files.limit_writes(std::nullopt);
    EXPECT_TRUE(host.spooled.empty());
    EXPECT_EQ(host.messages, std::vector<Bytes>{cp866_of(" Ошибка записи на диск ")});
    EXPECT_TRUE(host.dos().files.list_names("tmp\\*.*", 0).empty());
}

// Leaving out the form bit selects overprint, where the data goes onto a sheet that already
// carries the form.
TEST_F(GraphicForms, OverprintDrawsNoFrameLabelsOrTitle) {
    const auto full = print(bit::pins24 | bit::graphic | bit::unified_form, 1);
    host.pages.clear();
    const auto data_only = print(bit::pins24 | bit::graphic, 1);
    ASSERT_EQ(full.size(), 1u);
    ASSERT_EQ(data_only.size(), 1u);
    // At 180 dots per inch 1000 dots are about 14 cm, while 40 dots are under 6 mm.
    EXPECT_GT(longest_run(full[0]), 1000);     // the frame spans the sheet
    EXPECT_LT(longest_run(data_only[0]), 40);  // characters only
    EXPECT_LT(dots_of(data_only[0]) * 3, dots_of(full[0]));
    // nothing above the first data line: the title stays off
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < data_only[0].width(); ++x)
            ASSERT_FALSE(data_only[0].dot(x, y)) << x << "," << y;
}

// Dots inside the cell of the data item that shows this goods field of a slot.
std::size_t dots_at_field(FakeHost& host, const preview::PrintedPage& page, output::PageSource slot,
                          std::uint16_t offset) {
    // The cell is looked up in the additional sheet's own description instead of fixed
    // coordinates. A description that is missing or cannot be parsed gives 0, as does a field no
    // item shows.
    auto bytes = host.dos().files.read_file("dat\\grpage2.dat");
    auto description = bytes.ok() ? output::parse_page_description(bytes.value) : std::nullopt;
    if (!description) return 0;
    output::scale_page(*description, 180, 180);
    std::size_t dots = 0;
    for (const auto& item : description->data) {
        if (item.source != slot || item.offset != offset) continue;
        // A cell is 18 rows high and 10 dots wide per character, so an item of length 9 covers 90
        // columns.
        for (int y = item.y; y < item.y + 18; ++y)
            for (int x = item.x; x < item.x + 10 * item.length; ++x) dots += page.dot(x, y);
    }
    return dots;
}

TEST_F(GraphicForms, UnusedSlotsAreCrossedOut) {
    const auto pages = print(bit::pins24 | bit::graphic | bit::unified_form, 2);
    ASSERT_EQ(pages.size(), 2u);
    // Item 2 takes the first place on the additional sheet, which leaves these two slots without
    // goods.
    for (auto slot : {output::PageSource::slot2, output::PageSource::slot3}) {
        EXPECT_GT(dots_at_field(host, pages[1], slot, 974), 20u);  // "XX"
        EXPECT_GT(dots_at_field(host, pages[1], slot, 0), 20u);    // the code's "XX"
        EXPECT_EQ(dots_at_field(host, pages[1], slot, 384), 0u);   // the rest is blank
    }
    EXPECT_EQ(dots_at_field(host, pages[1], output::PageSource::goods_item, 24) > 0, true);
}

// Dots on the rows from `from` to `to`.
std::size_t dots_in_rows(const preview::PrintedPage& page, int from, int to) {
    std::size_t dots = 0;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < page.width(); ++x) dots += page.dot(x, y);
    return dots;
}

TEST_F(GraphicForms, PositionCorrectionsMoveADataItem) {
    // data item 1 of the main sheet, the title, 10 mm down as dat\grahint.dat says
    auto dictionary = mkroot::compile_dictionary(
        "file: dat\\grahint.dat\ntitle: \" Т \"\nfield: Лист | 1\nfield: Данное | 2\n"
        "field: X | 4\nfield: Y | 4\n1 | 01 | +000 | +100\n");
    ASSERT_TRUE(dictionary.ok());
    auto bytes = host.dos().files.read_file("dat\\grpage1.dat");
    auto page = bytes.ok() ? output::parse_page_description(bytes.value) : std::nullopt;
    ASSERT_TRUE(page);
    output::scale_page(*page, 180, 180);
    // Evaluated from the left in integers: 10 * 180 = 1800, and 1800 / 25 = 72 rows, an inch being
    // taken as 25 mm.
    const int title = page->data[0].y, moved_title = title + 10 * 180 / 25;

    // This print has to come before grahint.dat is written, since it supplies the uncorrected
    // position.
    const auto before = print(bit::pins24 | bit::graphic | bit::unified_form, 1);
    root.host.temp_root().write("dat\\grahint.dat", formats::scrambled(dictionary.value.plain));
    host.pages.clear();
    const auto after = print(bit::pins24 | bit::graphic | bit::unified_form, 1);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    const auto title_rows = [](const preview::PrintedPage& p, int top) {
        return dots_in_rows(p, top, top + 18);
    };
    EXPECT_GT(title_rows(before[0], title), 200u);
    EXPECT_EQ(title_rows(after[0], title), 0u);
    // At least as many, not equal: other dots of the sheet may share the title's new rows.
    EXPECT_GE(title_rows(after[0], moved_title), title_rows(before[0], title));
}

}  // namespace
}  // namespace gtd::test
