/*
 * Prints test declarations as text forms and checks what reaches the spooler, either as page text
 * or as raw bytes. The TextForms fixture goes the way a real print does: the readiness check
 * derives the setup from the printer block, print_declaration spools the selected sheets, and
 * spooled_pages turns the jobs back into text. A test therefore sets the printer and the settings
 * before printing. Spooled jobs accumulate in root.host, so a second print in one test needs them
 * cleared. Later tests cover laser output, the weight line, and form files that are absent or
 * damaged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "mkroot/console_font.hpp"
#include "mkroot/copy_files.hpp"
#include "mkroot/laser_download_data.hpp"
#include "preview/png_image.hpp"
#include "preview/printed_page.hpp"
#include "printing/declaration_print.hpp"
#include "printing/derived_texts.hpp"
#include "printing/electronic_copy.hpp"
#include "printing/fixture/print_fixture.hpp"
#include "printing/print_menu.hpp"
#include "printing/printer_readiness.hpp"

namespace gtd::test {
namespace {

using output::SheetSelection;
namespace bit = output::printer_bit;

bool has(const std::string& page, std::string_view text) {
    return page.find(text) != std::string::npos;
}

// Box 3 as printed: the sheet number right-aligned, the declaration's sheet count as stored.
std::string box3(unsigned sheet, unsigned count) {
    // Sheet 2 of 2 gives " 2" and "2 ": the number is padded on the left, the count on the right.
    // Blanks count in the comparison.
    const std::string number = sheet < 10 ? " " + std::to_string(sheet) : std::to_string(sheet);
    std::string stored = std::to_string(count);
    stored.resize(2, ' ');
    return "│   " + number + "    " + stored + "     │";
}

// Both helpers return the pages of everything spooled so far, not just of the latest print.
class TextForms : public ::testing::Test {
  protected:
    std::vector<std::string> print(const TestDeclaration& d, const SheetSelection& selection) {
        output::PrinterSetup setup;
        EXPECT_EQ(output::ready_for_printing(root.host, setup), output::Readiness::ready);
        EXPECT_TRUE(output::print_declaration(root.host, setup, selection, {d.header, d.items}));
        return spooled_pages(root.host);
    }
    std::vector<std::string> print_all(const TestDeclaration& d) {
        SheetSelection all;
        all.select_all();
        return print(d, all);
    }
    PrintRoot root;
};

TEST_F(TextForms, OneGoodsItemPrintsTheMainSheetOnly) {
    const auto pages = print_all(test_declaration(1));
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    EXPECT_TRUE(has(page, "ГРУЗОВАЯ ТАМОЖЕННАЯ ДЕКЛАРАЦИЯ     ТД1"));
    EXPECT_TRUE(has(page, "│2 Отправитель/экспортер  N 40123456"));
    EXPECT_TRUE(has(page, "│ОТПРАВИТЕЛЬ ГМБХ "));
    EXPECT_TRUE(has(page, "33 Код товара 847120910"));
    EXPECT_TRUE(has(page, "Декларация N 00042/00001"));
    // box 3 stays blank for a declaration of one goods item
    EXPECT_TRUE(has(page, "│                │6 Кол-во мест"));
    for (const auto& job : root.host.spooled) EXPECT_EQ(job.document, 42);
}

// The main sheet's "CRC" is the checksum the electronic copy carries for the same declaration,
// so a paper form and its copy on diskette can be matched; without the copy's tables it stays
// blank rather than wrong.
TEST_F(TextForms, TheFormChecksumIsTheElectronicCopysChecksum) {
    // Two items, so that the sum covers an additional sheet's goods as well as the main sheet's.
    const auto d = test_declaration(2);
    const std::string blank_page = print_all(d)[0];
    const auto crc = blank_page.find("CRC");
    // Must hold before the next step, because substr throws when it is given npos as its start.
    ASSERT_NE(crc, std::string::npos);
    // The argument is a set of characters: from "CRC" to the end of the line nothing but C, R and
    // blanks may occur, so no checksum digit was printed.
    EXPECT_EQ(blank_page.substr(crc, blank_page.find('\n', crc) - crc).find_first_not_of("CR "),
              std::string::npos);
    // Without this, the first page returned below would still be the main sheet printed with a
    // blank checksum.
    root.host.spooled.clear();

    auto built = mkroot::write_copy_files(root.host.dos().files);
    ASSERT_TRUE(built.ok()) << built.error.text();
    const auto checksum = output::declaration_checksum(root.host, {d.header, d.items});
    ASSERT_TRUE(checksum);
    const std::string text(checksum->begin(), checksum->end());
    // Ten blanks would also be found on a form whose checksum is empty, so the text is first shown
    // to hold something.
    EXPECT_NE(text, std::string(10, ' '));
    EXPECT_TRUE(has(print_all(d)[0], "CRC " + text)) << text;
}

TEST_F(TextForms, SettingEightShowsOneOfOneInBox3) {
    // Setting 8 fills in box 3 for a declaration of a single goods item, which otherwise leaves it
    // blank.
    root.set_setting(8, true);
    const auto pages = print_all(test_declaration(1));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(has(pages[0], box3(1, 1)));
}

TEST_F(TextForms, TwoItemsCrossOutTheUnusedSlots) {
    const auto pages = print_all(test_declaration(2));
    ASSERT_EQ(pages.size(), 2u);
    const std::string& sheet2 = pages[1];
    EXPECT_TRUE(has(sheet2, "ДОБАВОЧНЫЙ ЛИСТ"));
    EXPECT_TRUE(has(sheet2, "32 Товар N  2"));
    EXPECT_TRUE(has(sheet2, "33 Код товара 847120920"));
    EXPECT_TRUE(has(sheet2, "│ТОВАР 2 "));
    std::size_t crossed = 0;
    // The step of one past a match keeps find from returning the same place again. Item 2 fills
    // the first of the sheet's three slots, so two crossed-out headings are expected.
    for (std::size_t at = 0; (at = sheet2.find("32 Товар N XX", at)) != std::string::npos; ++at)
        ++crossed;
    EXPECT_EQ(crossed, 2u);
    EXPECT_TRUE(has(sheet2, "33 Код товара XXXXXXXXX"));
    // the totals are item 2's amounts, each followed by the currency label
    EXPECT_TRUE(has(sheet2, "пошлина 200.00       грн"));
    EXPECT_TRUE(has(sheet2, "акциз 20.00        грн"));
    EXPECT_TRUE(has(sheet2, "НДС 2.50         грн"));
    // the party block: box 2's code and first lines
    EXPECT_TRUE(has(sheet2, "2/8 Отправитель/получатель  N 40123456"));
    EXPECT_TRUE(has(sheet2, box3(2, 2)));  // box 3: sheet 2 of 2
}

// Item 1 stands on the main sheet and does not enter the totals of sheet 2. Items 2 to 4 fill its
// three slots, so nothing is crossed out.
TEST_F(TextForms, TotalsAddUpTheItemsOfTheSheet) {
    const auto pages = print_all(test_declaration(4));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(has(pages[1], "пошлина 900.00"));  // 200 + 300 + 400
    EXPECT_TRUE(has(pages[1], "акциз 90.00"));
    EXPECT_TRUE(has(pages[1], "НДС 10.50"));  // 2.50 + 3.50 + 4.50
    EXPECT_FALSE(has(pages[1], "XX"));
}

TEST_F(TextForms, OnlyTheSelectedSheetIsPrinted) {
    SheetSelection third;
    third.select(3);
    const auto pages = print(test_declaration(5), third);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(has(pages[0], "32 Товар N  5"));
    EXPECT_TRUE(has(pages[0], box3(3, 3)));
    EXPECT_FALSE(has(pages[0], "ТОВАР 4"));
    EXPECT_TRUE(has(pages[0], "пошлина 500.00"));
}

TEST_F(TextForms, CurrentSheetOfGoodsItemSeven) {
    const auto d = test_declaration(8);
    // Item 7 lies on sheet 3, and eight items make four sheets, hence "3 of 4" in box 3 below.
    output::PrintRequest request{d.header, d.items, output::sheet_of_goods_item(7), {}};
    output::run_print_command(root.host, request, output::PrintCommand::current_sheet);
    const auto pages = spooled_pages(root.host);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(has(pages[0], box3(3, 4)));
    EXPECT_TRUE(has(pages[0], "32 Товар N  7"));
}

TEST_F(TextForms, EmptyBox2TakesBox8IntoThePartyBlock) {
    auto d = test_declaration(2);
    // Blanks out box 2 in the header: 8 bytes of code followed by 132 bytes of text, 140 from
    // offset 11. The party block then has to fall back on box 8.
    std::fill_n(d.header.begin() + 11, 8 + 132, ' ');
    const auto pages = print_all(d);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(has(pages[1], "2/8 Отправитель/получатель  N 21098765"));
    EXPECT_TRUE(has(pages[1], "│ПОЛУЧАТЕЛЬ ООО "));
}

TEST_F(TextForms, UkrainianFormOnTheNinePinPrinter) {
    root.set_printer(bit::unified_form);
    const auto pages = print_all(test_declaration(2));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(has(pages[0], "форма МД-2"));
    EXPECT_TRUE(has(pages[0], "УНIФIКОВАНИЙ АДМIНIСТРАТИВНИЙ ДОКУМЕНТ"));
    EXPECT_TRUE(has(pages[1], "форма МД-3"));
    EXPECT_TRUE(has(pages[1], "32 Товар N  2"));
    // the line spacing of a 9-pin printer: ESC 3 24
    const auto& bytes = root.host.spooled[0].bytes;
    // ESC 3 n sets the line spacing in 1/216 inch on a 9-pin printer, so 24 is 1/9 inch. It is
    // searched for anywhere in the job, as its place among the other commands is not fixed here.
    const Bytes spacing = {0x1B, '3', 24};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), spacing.begin(), spacing.end()), bytes.end());
}

TEST_F(TextForms, OverprintPrintsDataOnlyAfterTheTopOffset) {
    // No form bit means overprint: the paper already carries frame and labels, so just the data
    // may appear.
    root.set_printer(bit::pins24);
    const auto pages = print_all(test_declaration(2));
    ASSERT_EQ(root.host.spooled.size(), 2u);
    const auto& bytes = root.host.spooled[0].bytes;
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0x1B);
    EXPECT_EQ(bytes[1], 'J');
    // 5 * 180 / 25.4 = 35.4, cut to 35. ESC J moves the paper once by that amount before the first
    // line.
    EXPECT_EQ(bytes[2], 35);  // 5 mm on a 24-pin printer
    // In code page 866 the frame and shading characters fill 0xB0 to 0xDF, while the Cyrillic
    // letters lie on both sides of that range, so data cannot trip this check.
    for (std::uint8_t b : bytes) EXPECT_FALSE(b >= 0xB0 && b <= 0xDF) << "frame character";
    EXPECT_TRUE(has(pages[0], "40123456"));
    EXPECT_FALSE(has(pages[0], "Отправитель"));
}

TEST_F(TextForms, LaserSendsTheDownloadFileBeforeEachSheet) {
    // The graphic bit has no effect on a laser printer, so text jobs are expected here too.
    root.set_printer(bit::laser | bit::graphic | bit::unified_form);
    const auto pages = print_all(test_declaration(2));
    const auto& jobs = root.host.spooled;
    // Two jobs a sheet: the download file at the even places and the sheet's text after it. The
    // last digit of the file name tells the main sheet's download from the additional sheet's.
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_EQ(jobs[0].file, "dat\\down0011.dat");
    EXPECT_EQ(jobs[2].file, "dat\\down0012.dat");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(has(pages[0], "40123456"));
    EXPECT_TRUE(has(pages[0], "847120910"));
    EXPECT_TRUE(has(pages[1], "847120920"));
}

// What a laser printer gets for a declaration of two sheets: one form feed a sheet, and every
// glyph, the first line's title too, on the A4 sheet inside the band a printer can print (50
// dots from each edge); the preview's PNG is that sheet.
TEST_F(TextForms, LaserSheetsEndInOneFormFeedAndLieInsideThePrintableArea) {
    // The download files are built from the console font and have to exist before the print, since
    // their contents are read back from the directory below.
    const auto font = mkroot::read_console_font(mkroot::console_font_folder());
    ASSERT_TRUE(font.ok()) << font.error.text();
    const auto downloads =
        mkroot::write_laser_downloads(root.host.dos().files, font.value, GTD_SOURCE_DIR "/data");
    ASSERT_TRUE(downloads.ok()) << downloads.error.text();
    root.set_printer(bit::laser | bit::unified_form);
    print_all(test_declaration(2));
    Bytes printer;
    std::size_t form_feeds = 0;
    for (const auto& job : root.host.spooled) {
        // A job is either a named file or bytes in memory. Joining them in spooling order gives
        // the stream the printer would receive, with the fonts ahead of the text that uses them.
        const Bytes bytes = job.file.empty() ? job.bytes : root.host.temp_root().read(job.file);
        if (job.file.empty()) form_feeds += std::count(bytes.begin(), bytes.end(), 0x0C);
        printer.insert(printer.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(form_feeds, 2u);  // the download files hold fonts and text, no form feed

    const auto pages = preview::read_job(printer);
    ASSERT_EQ(pages.size(), 2u);  // blank sheets would be pages too
    // The sheet is 2480 by 3508 dots, A4 at 300 dots per inch, so 50 dots are 1/6 inch or about 4
    // mm.
    constexpr int kMargin = 50;
    for (const auto& page : pages) {
        ASSERT_TRUE(page.has_paper());
        // Dots beyond the paper would not show in the bounds computed below, so they are ruled out
        // first.
        EXPECT_EQ(page.dots_off_paper(), 0);
        // The bounds start inverted, so that the first dot found replaces all four of them.
        int top = page.paper_height(), bottom = -1, left = page.paper_width(), right = -1;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.dot(x, y)) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
        EXPECT_GE(top, kMargin);
        EXPECT_GE(left, kMargin);
        EXPECT_LT(bottom, page.paper_height() - kMargin);
        EXPECT_LT(right, page.paper_width() - kMargin);
    }
    // The title "форма МД-2" of the first line: its glyphs are dots near the top of the sheet.
    EXPECT_TRUE(has(pages[0].text(), "форма МД-2"));
    // Finding the title in the page's text does not show that its glyphs left ink. The search
    // covers 60 rows below the margin in the right half of the sheet and stops at the first dot.
    bool title_inked = false;
    for (int y = kMargin; y < kMargin + 60 && !title_inked; ++y)
        for (int x = pages[0].paper_width() / 2; x < pages[0].width() && !title_inked; ++x)
            title_inked = pages[0].dot(x, y);
    EXPECT_TRUE(title_inked);

    const auto png = root.host.temp_root().at("sheet1.png");
    const auto written = preview::write_png(pages[0], png);
    ASSERT_TRUE(written.ok()) << written.error;
    const Bytes image = root.host.temp_root().read("sheet1.png");
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type of 4 bytes
    // each. Width and height follow at 16 and 20, so 24 bytes are needed.
    ASSERT_GT(image.size(), 24u);
    // PNG numbers are stored with the highest byte first. The first byte is widened to 32 bits
    // unsigned because shifting it by 24 as an int could overflow.
    auto be32 = [&](std::size_t at) {
        return std::uint32_t{image[at]} << 24 | image[at + 1] << 16 | image[at + 2] << 8 |
               image[at + 3];
    };
    EXPECT_EQ(be32(16), 2480u);  // IHDR: the whole A4 sheet
    EXPECT_EQ(be32(20), 3508u);
}

// With no form bit the laser printer needs no form downloaded, so the jobs hold bytes and no file
// name.
TEST_F(TextForms, LaserOverprintSendsNoDownloadFiles) {
    root.set_printer(bit::laser);
    print_all(test_declaration(2));
    for (const auto& job : root.host.spooled) EXPECT_TRUE(job.file.empty());
}

// A sheet the spooler refuses is said, and the sheets after it are not offered.
TEST_F(TextForms, ARefusedSheetIsSaidAndEndsThePrint) {
    output::PrinterSetup setup;
    ASSERT_EQ(output::ready_for_printing(root.host, setup), output::Readiness::ready);
    // Set after the readiness check, so the refusal meets the first sheet. Seven items need three
    // sheets; one recorded job shows that the other two were not offered.
    root.host.spool_answer = kNotFound;
    SheetSelection all;
    all.select_all();
    const auto d = test_declaration(7);
    EXPECT_FALSE(output::print_declaration(root.host, setup, all, {d.header, d.items}));
    EXPECT_EQ(root.host.spooled.size(), 1u);
    EXPECT_EQ(root.host.messages, std::vector<Bytes>{cp866::encode(" Ошибка записи на диск ")});
}

TEST(WeightLine, NetWeightFlagAndSettingSix) {
    struct Case {
        bool flag, setting;
        std::string_view quantity, unit, additional_unit;
        std::string_view box41, weight;
    };
    // The flag puts the weight before the quantity in any case, joined by a slash. Setting 6 alone
    // adds it just when there is no quantity to show: with "25" and "шт." the weight stays out,
    // with empty fields "540 кг" appears.
    const Case cases[] = {
        {true, false, "25", "компл.", "796", "166/796", "540 кг/25 компл."},
        // the blanks before the quantity shrink to one
        {false, false, "25", "компл.", "796", "    796", " 25 компл."},
        {false, true, "", "", "", "166    ", "540 кг"},
        {false, false, "", "", "", "       ", ""},
        {false, true, "25", "шт.", "", "       ", " 25 шт."},  // the line is not blank
    };
    for (const auto& c : cases) {
        auto d = test_declaration(1);
        auto& item = d.items[0];
        put(item, 398, "540       ");
        // The quantity field is ten bytes wide, so the value is padded to overwrite whatever the
        // test declaration had there.
        put(item, 340, std::string(c.quantity) + std::string(10 - c.quantity.size(), ' '));
        put(item, 350, c.unit);
        put(item, 357, c.additional_unit);
        output::DerivedArea area = output::new_derived_area({});
        output::set_weight_texts(area, d.header, item, c.flag, c.setting);
        auto text = [&](std::string_view name) {
            auto b = output::derived(area, name);
            return Bytes(b.begin(), b.end());
        };
        Bytes weight = cp866_of(c.weight);
        // Padded after the conversion to code page 866, where a letter is one byte; in UTF-8 the
        // Cyrillic letters would count twice and the 32 bytes would come out short.
        weight.resize(32, ' ');
        EXPECT_EQ(text("box41"), cp866_of(c.box41)) << c.flag << c.setting << c.quantity;
        EXPECT_EQ(text("weight"), weight) << c.flag << c.setting << c.quantity;
    }
}

}  // namespace
}  // namespace gtd::test

namespace gtd::test {
namespace {

TEST(TextFormsMissing, AreReportedAndNothingIsPrinted) {
    FakeHost host;
    const auto d = test_declaration(2);
    output::SheetSelection all;
    all.select_all();
    for (bool graphic : {false, true}) {
        // The setup is built by hand because the readiness check would already stop at the missing
        // parameters. Text and graphic mode both run, which accounts for the two messages.
        output::PrinterSetup setup;
        setup.graphic = graphic;
        EXPECT_FALSE(output::print_declaration(host, setup, all, {d.header, d.items}));
    }
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0], cp866_of(" Нет бланков печати в каталоге dat "));
    EXPECT_TRUE(host.spooled.empty());
}

TEST(TextFormsMissing, DamagedFormFileIsRefused) {
    PrintRoot root;
    auto bytes = root.host.temp_root().read("dat\\formru1.dat");
    ASSERT_GT(bytes.size(), 100u);
    // One byte is enough: a form file has to be complete before anything of it is printed, so no
    // part of the sheet reaches the spooler.
    bytes.resize(bytes.size() - 1);  // the sheet cut short
    root.host.temp_root().write("dat\\formru1.dat", bytes);
    output::PrinterSetup setup;
    ASSERT_EQ(output::ready_for_printing(root.host, setup), output::Readiness::ready);
    const auto d = test_declaration(1);
    output::SheetSelection all;
    all.select_all();
    EXPECT_FALSE(output::print_declaration(root.host, setup, all, {d.header, d.items}));
    EXPECT_TRUE(root.host.spooled.empty());
}

}  // namespace
}  // namespace gtd::test
