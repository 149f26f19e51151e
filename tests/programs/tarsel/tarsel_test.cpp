// Code selection on the demo tariff with a scripted host: the selection block and description
// buffer as the editor hands them over, every ending, the rates by class, the variant windows
// and the goods archive.
#include "programs/tarsel/tarsel.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formats/bytes.hpp"
#include "formats/goods_archive.hpp"
#include "formats/rate_base.hpp"
#include "formats/scramble.hpp"
#include "formats/selection_block.hpp"
#include "kit/exit_code.hpp"
#include "mkroot/tariff_data.hpp"
#include "support/tariff_host.hpp"

namespace gtd::tariff {
namespace {

namespace sel = formats::selection;
using test::text;

std::string str(std::span<const std::uint8_t> s) {
    return {s.begin(), s.end()};
}

class TarselTest : public testing::Test {
  protected:
    TarselTest() {
        auto built = mkroot::write_tariff_data(host.dos().files,
                                               std::filesystem::path(GTD_SOURCE_DIR) / "data");
        EXPECT_TRUE(built.ok()) << built.error.text();
        // The shipped archive would offer its goods: each test writes the archive it needs.
        std::filesystem::remove(host.temp_root().at("dat\\old.dat"));
        buffer = host.dos().arena.allocate(256).value;
        block.fill('X');  // the caller's slots, to see what is left as sent
        block[sel::kDutyRequest.offset] = 1;
        block[sel::kExciseRequest.offset] = 1;
        block[sel::kTypeClass.offset] = 6;
        formats::put_u16(block, sel::kDescriptionSegment.offset, buffer);
        formats::put_u16(block, sel::kCallerArea.offset, 0x0728);
    }
    // Runs code selection with the block; the block as it came back.
    sel::Block run() {
        std::copy(block.begin(), block.end(), host.exchange_buffer.begin());
        EXPECT_EQ(tarsel_main(host), common::kExitNormal);
        sel::Block back;
        std::copy_n(host.exchange_buffer.begin(), back.size(), back.begin());
        return back;
    }
    std::string slot(const sel::Block& b, sel::Field f) {
        return str(std::span(b).subspan(f.offset, f.width));
    }
    std::uint16_t status(const sel::Block& b) { return formats::get_u16(b, sel::kStatus.offset); }
    std::string description_line(int n) {
        auto bytes = host.dos().arena.bytes(FarPtr{buffer, static_cast<std::uint16_t>(n * 66)}, 66);
        std::string s(bytes.begin(), bytes.end());
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    // F6 to the code, Enter on the item.
    void choose(std::string_view code) {
        host.queue_key(key::F6);
        host.queue_edit({text(code), key::Enter});
        host.queue_key(key::Enter);
    }
    void write_archive(const std::vector<std::pair<std::string, std::string>>& records) {
        std::vector<std::uint8_t> bytes;
        for (const auto& [display, description] : records) {
            formats::goods_archive::Record r;
            r.fill(' ');
            const auto bytes866 = text(description);
            std::copy(bytes866.begin(), bytes866.end(), r.begin());
            std::copy(display.begin(), display.end(),
                      r.begin() + formats::goods_archive::kCode.offset);
            bytes.insert(bytes.end(), r.begin(), r.end());
        }
        host.temp_root().write("dat\\old.dat", formats::scrambled(bytes));
    }
    test::FakeHost host;
    std::uint16_t buffer = 0;
    sel::Block block{};
};

TEST_F(TarselTest, EscAtTheRootCancelsAndLeavesTheSlotsAsSent) {
    host.queue_key(key::Esc);
    const auto back = run();
    EXPECT_EQ(status(back), sel::kCancelled);
    EXPECT_EQ(slot(back, sel::kDutyArea), std::string(31, 'X'));
    EXPECT_EQ(slot(back, sel::kExciseArea), std::string(17, 'X'));
    EXPECT_EQ(slot(back, sel::kCallerData), std::string(160, 'X'));
}

TEST_F(TarselTest, AChosenItemBringsItsRatesDescriptionAndRecord) {
    choose("847130000");
    host.queue_edit({std::nullopt, key::F10});  // the description as built from the tree
    const auto back = run();
    EXPECT_EQ(status(back), sel::kChosen);
    EXPECT_TRUE(host.text_windows.empty());  // no variants 2 and 3: no choice
    EXPECT_EQ(slot(back, sel::kChosenCode), "847130000");
    EXPECT_EQ(back[sel::kRecord.offset], 4);  // the item's own record, level 4
    EXPECT_EQ(slot(back, sel::kDutyPreferentialPercent), "   2.0 ");
    EXPECT_EQ(slot(back, sel::kDutyFullPercent), "   5.0 ");
    EXPECT_EQ(slot(back, sel::kDutyPreferentialEcu), "       ");
    EXPECT_EQ(slot(back, sel::kExcisePercent), "   0.0 ");  // no excise: the normalized blank
    // Per cents are normalized to width 7 with 2 decimal places, as the numeric field routine
    // writes them: a missing second decimal stays blank.
    EXPECT_EQ(slot(back, sel::kCallerData), std::string(160, 'X'));
    // Heading, subheading and item, one after another, each filled at word boundaries into
    // the caller's 40 columns.
    const char* lines[] = {"Вычислительные машины и их блоки;",
                           "магнитные или оптические считывающие",
                           "устройства, машины для переноса данных",
                           "на носители информации в кодированной",
                           "форме",
                           "- вычислительные машины цифровые",
                           "портативные массой не более 10 кг,",
                           "состоящие по крайней мере из",
                           "центрального блока обработки данных,",
                           "клавиатуры и дисплея",
                           "-- портативные вычислительные машины",
                           "массой не более 10 кг",
                           ""};
    for (int k = 0; k < static_cast<int>(std::size(lines)); ++k)
        EXPECT_EQ(description_line(k), str(text(lines[k]))) << k;
    // The editor edits 66 x 15; the caller's 40 x 7 part is lit, the rest keeps the greyed
    // colour painted under it.
    EXPECT_EQ(host.field_edits.back().lines, 15);
    EXPECT_EQ(host.field_edits.back().lit_width, 40);
    EXPECT_EQ(host.field_edits.back().lit_lines, 7);
}

TEST_F(TarselTest, RefusingTheDescriptionCancels) {
    choose("847130000");
    host.queue_edit({std::nullopt, key::F9});
    EXPECT_EQ(status(run()), sel::kCancelled);
}

TEST_F(TarselTest, ExportClassesTakeTheExportDutyIntoBothSlotsAndNoExcise) {
    block[sel::kTypeClass.offset] = 3;
    choose("270900900");
    host.queue_edit({std::nullopt, key::F10});
    const auto back = run();
    EXPECT_EQ(slot(back, sel::kDutyPreferentialEcu), "30     ");
    EXPECT_EQ(slot(back, sel::kDutyFullEcu), "30     ");
    EXPECT_EQ(slot(back, sel::kEcuUnit), "168");
    EXPECT_EQ(slot(back, sel::kExciseArea), std::string(17, ' '));
}

TEST_F(TarselTest, VariantWindowsOfferTheThreeVariants) {
    choose("870323110");
    host.queue_keys({key::Down, key::Enter});  // duty variant 2
    host.queue_keys({key::Enter});             // excise: variants 2 and 3 are blank, no window
    host.queue_edit({std::nullopt, key::F10});
    const auto back = run();
    ASSERT_EQ(host.text_windows.size(), 1u);
    EXPECT_NE(str(host.text_windows[0]).find(str(text("имеет варианты пошлин:"))),
              std::string::npos);
    EXPECT_EQ(slot(back, sel::kDutyPreferentialPercent), "   5.0 ");
    EXPECT_EQ(slot(back, sel::kDutyFullPercent), "  15.0 ");
    EXPECT_EQ(slot(back, sel::kExcisePercent), "  10.0 ");

    // Esc in the excise variants takes the marked one and hands Esc on: the description
    // editing sees it and the selection is cancelled.
    host.text_windows.clear();
    choose("220860110");
    host.queue_keys({key::Down, key::Esc});
    const auto cancelled = run();
    ASSERT_EQ(host.text_windows.size(), 1u);
    EXPECT_NE(str(host.text_windows[0]).find(str(text("акцизного сбора:"))), std::string::npos);
    EXPECT_EQ(slot(cancelled, sel::kExcisePercent), "  80.0 ");
    EXPECT_EQ(slot(cancelled, sel::kExciseUnit), "112");  // the ECU unit is the excise's too
    EXPECT_EQ(status(cancelled), sel::kCancelled);
}

// The chosen row of the variant window stands out: in the shipped colours (window 1Fh, chosen
// row 2Fh) by its colour, and always by the pointer in the margin before it, so also in a
// palette whose two colours are equal (the fake's default, 07h for both).
TEST_F(TarselTest, TheVariantWindowShowsItsChosenRow) {
    for (const bool shipped : {true, false}) {
        SCOPED_TRACE(shipped ? "shipped colours" : "equal colours");
        host.colours.clear();
        if (shipped) {
            host.colours[{4, 0x10}] = 0x1F;
            host.colours[{4, 0x27}] = 0x2F;
        }
        choose("870323110");
        host.queue_keys({key::Down, key::Down, key::Up, key::Enter});
        host.queue_edit({std::nullopt, key::F10});
        // Row r of the variants at screen row 9 + r - 1 (frame at row 1), text from column 3.
        std::vector<std::array<std::uint8_t, 3>> pointers, colours;
        host.on_read_key = [&] {
            if (host.text_windows.empty() || pointers.size() == 4) return;
            std::array<std::uint8_t, 3> p{}, c{};
            for (int r = 0; r < 3; ++r) {
                p[r] = host.video().at(2, 9 + r).ch;
                c[r] = host.video().at(40, 9 + r).attr;
            }
            pointers.push_back(p);
            colours.push_back(c);
        };
        const auto back = run();
        host.on_read_key = nullptr;
        host.text_windows.clear();
        ASSERT_EQ(pointers.size(), 4u);
        const int marked[] = {0, 1, 2, 1};  // after no key, Down, Down, Up
        for (std::size_t k = 0; k < 4; ++k)
            for (int r = 0; r < 3; ++r) {
                const bool on = r == marked[k];
                EXPECT_EQ(pointers[k][r], on ? 0x10 : ' ') << "key " << k << " row " << r;
                if (shipped) {
                    EXPECT_EQ(colours[k][r], on ? 0x2F : 0x1F) << k << " " << r;
                }
            }
        EXPECT_EQ(slot(back, sel::kDutyPreferentialPercent), "   5.0 ");  // row 2 taken
    }
}

TEST_F(TarselTest, TheArchiveOffersTheCodesRecordsInCodeOrder) {
    write_archive({{"22.03.00.010", "Пиво"},
                   {"84.71.30.000", "Ноутбук первый"},
                   {"01.01.11.000", "Лошадь"},
                   {"84.71.30.000", "Ноутбук второй"},
                   {"84.71.41.000", "Компьютер"},
                   {"84.71.30.000", "Ноутбук третий"},
                   {"87.03.23.110", "Автомобиль"},
                   {"09.01.11.000", "Кофе"}});
    choose("847130000");
    host.queue_answer(answer::yes);
    host.queue_keys({key::Down, key::Enter});
    const auto back = run();
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], text("Такой код есть в архиве; показать?"));
    ASSERT_EQ(host.sorts.size(), 1u);
    EXPECT_EQ(host.sorts[0].count, 3);
    EXPECT_EQ(host.opened_windows.back().height(), 3 + 9 + 1);
    EXPECT_EQ(status(back), sel::kChosen);  // no description editing follows
    EXPECT_EQ(description_line(0), str(text("Ноутбук второй")));
    EXPECT_EQ(slot(back, sel::kDutyPreferentialPercent), "   2.0 ");  // rates from the rate base
}

TEST_F(TarselTest, BrowsingTheArchiveTakesAnEntryOrSaysThereIsNone) {
    host.queue_keys({key::F2, key::Esc});
    EXPECT_EQ(status(run()), sel::kCancelled);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], text(" Архив пока отсутствует "));

    std::vector<std::pair<std::string, std::string>> ten;
    for (int i = 0; i < 10; ++i) ten.push_back({"09.01.21.000", "Кофе " + std::to_string(i)});
    write_archive(ten);
    host.queue_keys({key::F2, key::PgDn, key::Enter});  // PgDn with ten entries does nothing
    const auto back = run();
    EXPECT_EQ(status(back), sel::kChosen);
    EXPECT_EQ(slot(back, sel::kChosenCode), "090121000");
    EXPECT_EQ(description_line(0), str(text("Кофе 0")));
    EXPECT_EQ(slot(back, sel::kDutyFullPercent), "  20.0 ");
}

// 40 000 records need 40 000 paragraphs of list, more than conventional memory holds: the
// offer stays silent, browsing says so, and the archive is left as it was.
TEST_F(TarselTest, AnArchiveTooBigForMemoryIsNamedWhenBrowsed) {
    const auto old = host.temp_root().at("dat\\old.dat");
    std::ofstream{old};
    const std::uintmax_t size = 40000 * formats::goods_archive::kRecordSize;
    std::filesystem::resize_file(old, size);
    choose("847130000");
    host.queue_edit({std::nullopt, key::F10});
    EXPECT_EQ(status(run()), sel::kChosen);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.messages.empty());
    host.queue_keys({key::F2, key::Esc});
    EXPECT_EQ(status(run()), sel::kCancelled);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], text(" Недостаточно памяти для архива "));
    EXPECT_EQ(std::filesystem::file_size(old), size);
}

TEST_F(TarselTest, AnArchiveWithoutAWholeRecordIsEmpty) {
    host.temp_root().write("dat\\old.dat", std::vector<std::uint8_t>(341, 0x20));
    choose("847130000");
    host.queue_edit({std::nullopt, key::F10});
    EXPECT_EQ(status(run()), sel::kChosen);
    EXPECT_TRUE(host.questions.empty());
    host.queue_keys({key::F2, key::Esc});
    run();
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(TarselTest, ADamagedBlockEndsCancelledWithoutAWindow) {
    formats::put_u16(block, sel::kDescriptionSegment.offset, 0x1234);  // no block of the arena
    const auto back = run();
    EXPECT_EQ(status(back), sel::kCancelled);
    EXPECT_TRUE(host.opened_windows.empty());
}

TEST_F(TarselTest, ARateChangedInTheRateBaseIsOfferedNextTime) {
    // The change as the rate card stores it (F9): the field, then the record written back.
    formats::RateBase base(host.dos().files);
    const std::string code = "847130000";
    ASSERT_NE(
        base.find_code(std::span(reinterpret_cast<const std::uint8_t*>(code.data()), code.size())),
        formats::kNotFoundRecord);
    const auto rate = "3      "_cp;
    ASSERT_EQ(base.set_field(formats::rate::field::duty_preferential_percent, rate),
              formats::kStored);
    ASSERT_EQ(base.set_field(formats::rate::field::code, {}), formats::kStored);
    choose("847130000");
    host.queue_edit({std::nullopt, key::F10});
    EXPECT_EQ(slot(run(), sel::kDutyPreferentialPercent), "   3.0 ");
}

}  // namespace
}  // namespace gtd::tariff
