/*
 * Tests what is settled before a sheet is printed: which sheets are wanted, what printer is set
 * and whether it is ready. Typed ranges become a SheetSelection, the printer block becomes a
 * PrinterSetup, and the readiness check combines that setup with the settings file and questions
 * to the operator. The last tests enter through the print menu's commands. The hosts are fakes
 * whose answers must be queued before the call that asks for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/fixture/print_fixture.hpp"
#include "printing/print_menu.hpp"
#include "printing/printer_readiness.hpp"
#include "printing/sheet_range.hpp"

namespace gtd::test {
namespace {

using output::PrinterSetup;
using output::RangeOf;
using output::SheetSelection;
namespace bit = output::printer_bit;

std::vector<unsigned> selected(const SheetSelection& s) {
    std::vector<unsigned> out;
    for (unsigned n = 1; n <= SheetSelection::kSheets; ++n)
        if (s.selected(n)) out.push_back(n);
    return out;
}

// Pads the text with blanks to the width of the input field, as the operator's entry would arrive.
// The padding does no harm because a blank ends the list.
std::vector<unsigned> parse(std::string text, RangeOf kind) {
    text.resize(output::kRangeInputWidth, ' ');
    SheetSelection s;
    output::select_range(cp866_of(text), kind, s);
    return selected(s);
}

TEST(SheetRange, TypedNumbersSelectSheets) {
    struct Case {
        const char* typed;
        RangeOf kind;
        std::vector<unsigned> sheets;
    };
    // A range needs a first number below its last, so "3-3" selects nothing, just like "4-2".
    // Sheets end at 128, which drops 200 and cuts "126-130" short; 257 - 256 = 1. Goods items are
    // turned into their sheets: items 1 to 4 lie on sheets 1, 2, 2 and 2, giving {1, 2}.
    const Case cases[] = {
        {"3", RangeOf::sheets, {3}},
        {"200", RangeOf::sheets, {}},
        {"2-4", RangeOf::sheets, {2, 3, 4}},
        {"4-2", RangeOf::sheets, {}},
        {"3-3", RangeOf::sheets, {}},
        {"1,3-5,8", RangeOf::sheets, {1, 3, 4, 5, 8}},
        {"0", RangeOf::sheets, {}},
        {"2a", RangeOf::sheets, {}},
        {"1,2a", RangeOf::sheets, {}},  // a foreign character clears what came before
        {"2 5", RangeOf::sheets, {2}},  // a blank ends the list
        {"257", RangeOf::sheets, {1}},  // numbers are taken modulo 256
        {"126-130", RangeOf::sheets, {126, 127, 128}},
        {"1-4", RangeOf::goods_items, {1, 2}},
        {"5", RangeOf::goods_items, {3}},
        {"2,7", RangeOf::goods_items, {2, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.typed, c.kind), c.sheets) << '"' << c.typed << '"';
}

// The main sheet holds one item and an additional sheet three, which is (g + 4) / 3 in integers:
// item 7 gives 11 / 3 = 3 and item 8 gives 12 / 3 = 4.
TEST(SheetSelection, SheetsOfGoodsItems) {
    const unsigned sheets[] = {1, 2, 2, 2, 3, 3, 3, 4};
    for (unsigned g = 1; g <= std::size(sheets); ++g)
        EXPECT_EQ(output::sheet_of_goods_item(g), sheets[g - 1]) << "item " << g;
}

TEST(PrinterSetup, PrinterBlockGivesKindAndMode) {
    struct Case {
        std::uint8_t block;
        std::uint8_t kind;
        bool overprint, graphic;
        std::uint8_t line_spacing;
        std::uint16_t bands;
    };
    // The kind is 0, 4 or 8 for 9 pins, 24 pins or laser, plus 2 for the unified form. With
    // neither form bit the print is an overprint, and a laser printer ignores the graphic bit.
    // Line spacings 24 and 20 are the same 1/9 inch on the dot printers, counted in 1/216 and
    // 1/180.
    const Case cases[] = {
        {bit::russian_form, 0, false, false, 24, 100},
        {bit::unified_form, 2, false, false, 24, 100},
        {bit::pins24 | bit::russian_form, 4, false, false, 20, 83},
        {bit::pins24 | bit::unified_form, 6, false, false, 20, 83},
        {bit::laser | bit::russian_form, 8, false, false, 24, 100},
        {bit::laser | bit::unified_form, 10, false, false, 24, 100},
        {bit::pins24, 4, true, false, 20, 83},
        {bit::russian_form | bit::unified_form, 0, false, false, 24, 100},  // bit 4 wins
        {bit::laser | bit::graphic | bit::unified_form, 10, false, false, 24, 100},
        {bit::graphic | bit::unified_form, 2, false, true, 24, 100},
        {bit::pins24 | bit::graphic | bit::unified_form, 6, false, true, 20, 83},
    };
    for (const auto& c : cases) {
        const PrinterSetup p = output::derive_printer({c.block}, {});
        EXPECT_EQ(p.kind, c.kind) << int(c.block);
        EXPECT_EQ(p.overprint, c.overprint) << int(c.block);
        EXPECT_EQ(p.graphic, c.graphic) << int(c.block);
        EXPECT_EQ(p.line_spacing, c.line_spacing) << int(c.block);
        EXPECT_EQ(p.bands, c.bands) << int(c.block);
    }
}

// Millimetres become 1/216 inch for kinds 0 and 2 and 1/180 inch for 4 and 8, fractions cut: 5 *
// 216 / 25.4 = 42.5 gives 42, and 5 * 180 / 25.4 = 35.4 gives 35. For 99 mm the result 841 wraps
// to 73.
TEST(PrinterSetup, TopOffsetInPrinterUnits) {
    EXPECT_EQ(output::top_offset_units(5, 0), 42);
    EXPECT_EQ(output::top_offset_units(5, 2), 42);
    EXPECT_EQ(output::top_offset_units(5, 4), 35);
    EXPECT_EQ(output::top_offset_units(5, 8), 35);
    EXPECT_EQ(output::top_offset_units(99, 0), 841 % 256);  // one byte, as the printer takes it
}

TEST(PrinterReadiness, ParametersComeFromTheSettingsFile) {
    PrintRoot root(" 05", "да ");
    root.set_printer(bit::russian_form);
    PrinterSetup setup;
    ASSERT_EQ(output::ready_for_printing(root.host, setup), output::Readiness::ready);
    EXPECT_EQ(setup.top_offset, 42);
    EXPECT_TRUE(setup.net_weight);  // "да" case-folded to "Д"
    EXPECT_TRUE(setup.position_corrections);
    EXPECT_EQ(setup.download_digit(), '0');
}

TEST(PrinterReadiness, NotReadyAnsweredNoPrintsNothing) {
    PrintRoot root;
    // A nonzero answer means not ready; the fake keeps giving it, so just the operator's "no" ends
    // the questions.
    root.host.printer_ready_answer = 0x0100;
    root.host.queue_answer(answer::no);
    const auto d = test_declaration(2);
    output::PrintRequest request{d.header, d.items, 1, {}};
    output::run_print_command(root.host, request, output::PrintCommand::all_sheets);
    ASSERT_EQ(root.host.questions.size(), 1u);
    EXPECT_EQ(root.host.questions[0], cp866_of(" Принтер не готов; продолжать? "));
    EXPECT_TRUE(root.host.spooled.empty());
}

// A printer that comes ready after the operator has been asked once.
class ReadyAfterQuestion : public FakeHost {
  public:
    using FakeHost::FakeHost;
    // The state follows from the questions already recorded: the first poll fails, and the poll
    // after one question succeeds.
    std::uint16_t printer_ready() override { return questions.empty() ? 0x0100 : 0; }
};

TEST(PrinterReadiness, QuestionRepeatsUntilTheOperatorGivesUpOrThePrinterIsReady) {
    PrintRoot root;
    ReadyAfterQuestion host(root.host.root());
    // This host is a separate object with its own printer block, so the block is set here and not
    // through `root`.
    host.printer_block_bytes[0] = bit::pins24 | bit::russian_form;
    host.queue_answer(answer::yes);
    PrinterSetup setup;
    EXPECT_EQ(output::ready_for_printing(host, setup), output::Readiness::ready);
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(setup.kind, 4);
}

TEST(PrinterReadiness, MissingParametersAreReported) {
    // No PrintRoot here, hence no settings file to read.
    FakeHost host;
    PrinterSetup setup;
    EXPECT_EQ(output::ready_for_printing(host, setup), output::Readiness::no_parameters);
}

TEST(PrintMenu, ParametersLineClearsThePrinterWord) {
    PrintRoot root;
    // A nonzero second byte beforehand makes it visible that both bytes of the word are cleared.
    root.host.printer_block_bytes[1] = 0x55;
    root.host.register_program("dat\\_optset.exe", [](Host&) { return 0; });
    const auto d = test_declaration(1);
    output::PrintRequest request{d.header, d.items, 1, {}};
    output::run_print_command(root.host, request, output::PrintCommand::parameters);
    ASSERT_EQ(root.host.programs_run.size(), 1u);
    EXPECT_EQ(root.host.printer_block_bytes[0], 0);
    EXPECT_EQ(root.host.printer_block_bytes[1], 0);
}

TEST(PrintMenu, ControlKeysNameTheMenuLines) {
    using output::PrintCommand;
    const std::pair<char, PrintCommand> keys[] = {
        {'p', PrintCommand::all_sheets},     {'d', PrintCommand::current_sheet},
        {'t', PrintCommand::goods_range},    {'l', PrintCommand::sheet_range},
        {'f', PrintCommand::payment_orders}, {'e', PrintCommand::parameters},
        {'w', PrintCommand::spool_status},   {'q', PrintCommand::spool_cancel}};
    for (auto [letter, command] : keys) {
        // The lookup gives a null pointer for a key that names no line, so it is checked before it
        // is dereferenced.
        const auto* found = output::print_command_of(key::ctrl_letter(letter));
        ASSERT_NE(found, nullptr) << letter;
        EXPECT_EQ(*found, command) << letter;
    }
    EXPECT_EQ(output::print_command_of(key::ctrl_letter('z')), nullptr);
}

}  // namespace
}  // namespace gtd::test
