// _nomvw run headless on the demo root: walking down and back up, the jump, the text search
// with its progress window, paging, the list file rebuilt, the rate card and the notes, and the
// starts from the main menu, the declaration list and the form editor.
#include <gtest/gtest.h>

#include <filesystem>

#include "scenarios/scenario.hpp"

namespace gtd::test {
namespace {

namespace fs = std::filesystem;
using NomenclatureBrowser = Scenario;

const std::vector<std::string> kBrowser = {"_nomvw", "0"};
constexpr int kFirstRow = 3;  // the list's first row inside the frame

// The attribute of a cell in an attribute dump.
std::string attribute(const Dump& attrs, int column, int row) {
    return attrs.row(row).substr(static_cast<std::size_t>(column) * 2, 2);
}

// The first row of the list starts with the code column shown.
bool first_entry_is(const Dump& screen, std::string_view code) {
    return screen.row(kFirstRow).starts_with(" ║" + std::string(code));
}

TEST_F(NomenclatureBrowser, DescendsIntoAHeadingAndComesBackToIt) {
    // Section XVI is the 16th entry; chapter 84 is first in its list, heading 84.71 third.
    std::string down;
    for (int i = 0; i < 15; ++i) down += "Down ";
    auto played =
        play(down + "Enter Enter Down Down screen Enter screen Esc screen attrs Esc Esc screen",
             kBrowser);
    ASSERT_EQ(played.dumps.size(), 6u) << played.err;  // and the final screen
    EXPECT_TRUE(first_entry_is(played.dumps[0], "84.33        Машины или механизмы"))
        << played.dumps[0].text();
    EXPECT_TRUE(played.dumps[0].contains("84.71        Вычислительные машины"));
    EXPECT_TRUE(first_entry_is(played.dumps[1], "84.71.20     - прочие вычислительные"))
        << played.dumps[1].text();
    EXPECT_TRUE(played.dumps[1].contains("84.71.70     - запоминающие устройства"));
    EXPECT_TRUE(first_entry_is(played.dumps[2], "84.33        Машины или механизмы"))
        << played.dumps[2].text();
    int heading_row = kFirstRow;
    while (heading_row < 24 && !played.dumps[2].row(heading_row).starts_with(" ║84.71"))
        ++heading_row;
    EXPECT_EQ(attribute(played.dumps[3], 2, heading_row), "F0");  // the heading is current again
    EXPECT_TRUE(played.final_screen().contains("XVI  (84-85) МАШИНЫ, ОБОРУДОВАНИЕ И МЕХАНИЗМЫ"));
}

TEST_F(NomenclatureBrowser, JumpsStopAtAHeadingOrDescendToTheItem) {
    auto played = play(
        "F6 screen \"8471\" Enter screen attrs Esc screen "
        "F6 \"84.71.30.000\" Enter screen Esc screen "
        "F6 \"00\" Enter screen",
        kBrowser);
    ASSERT_GE(played.dumps.size(), 7u) << played.err;
    const Dump& prompt = played.dumps[0];
    EXPECT_TRUE(prompt.contains("Код")) << prompt.text();
    EXPECT_TRUE(prompt.row(24).ends_with("9Отказ 10Старт")) << prompt.text();
    EXPECT_TRUE(first_entry_is(played.dumps[1], "84.71        Вычислительные машины"))
        << played.dumps[1].text();
    EXPECT_EQ(attribute(played.dumps[2], 2, kFirstRow), "F0");
    // One level up is the chapter list, not the subheadings.
    EXPECT_TRUE(first_entry_is(played.dumps[3], "84           Реакторы ядерные"))
        << played.dumps[3].text();
    EXPECT_TRUE(first_entry_is(played.dumps[4], "84.71.30.000 -- портативные"))
        << played.dumps[4].text();
    EXPECT_TRUE(first_entry_is(played.dumps[5], "84.71.30     - вычислительные"))
        << played.dumps[5].text();
    // Chapter 00 abandons the jump: the list stays as it was.
    EXPECT_TRUE(first_entry_is(played.dumps[6], "84.71.30     - вычислительные"))
        << played.dumps[6].text();
}

TEST_F(NomenclatureBrowser, LowerCaseSearchFindsCapitalsAndJumpsThere) {
    // Down is typed ahead: the hit window takes it (and ignores it), then shows.
    auto played = play("F7 \"живые животные\" Enter Down screen F6 screen", kBrowser);
    ASSERT_GE(played.dumps.size(), 2u) << played.err;
    const Dump& hit = played.dumps[0];
    EXPECT_TRUE(hit.contains("Раздел 01")) << hit.text();
    EXPECT_TRUE(hit.contains("ЖИВЫЕ ЖИВОТНЫЕ; ПРОДУКТЫ ЖИВОТНОГО ПРОИСХОЖДЕНИЯ")) << hit.text();
    EXPECT_TRUE(hit.row(24).starts_with("1       2       3       4       5Платеж 6Прыжок 7Поиск"))
        << hit.text();
    // F6 takes the tree to the section found.
    EXPECT_TRUE(first_entry_is(played.dumps[1], "I    (01-05) ЖИВЫЕ ЖИВОТНЫЕ"))
        << played.dumps[1].text();
}

TEST_F(NomenclatureBrowser, ASearchTypedLastRunsOnToItsHit) {
    // The script ends while the search polls the keyboard: the polls find no key and the
    // search goes on until the hit window waits; the run ends on that screen.
    auto played = play("F7 \"вычислительн\" Enter screen", kBrowser);
    EXPECT_EQ(played.status, 124) << played.err;
    const Dump& last = played.final_screen();
    EXPECT_TRUE(last.contains("Код 84.71")) << last.text();
    EXPECT_TRUE(last.contains("Вычислительные машины и их блоки")) << last.text();
    EXPECT_TRUE(last.row(24).ends_with("7Поиск  8       9      10Выход")) << last.text();
}

TEST_F(NomenclatureBrowser, TheSearchShowsItsProgressAndEscStopsIt) {
    auto played = play(
        "F7 \"нет такого текста\" Enter screen Esc screen F7 \"водка\" Enter Down screen Enter "
        "Down screen",
        kBrowser);
    ASSERT_GE(played.dumps.size(), 4u) << played.err;
    const Dump& progress = played.dumps[0];
    EXPECT_TRUE(progress.contains("║ Обработано 000% объёма базы данных ║")) << progress.text();
    EXPECT_TRUE(progress.row(24).ends_with("10Отказ")) << progress.text();
    EXPECT_FALSE(played.dumps[1].contains("Обработано")) << played.dumps[1].text();
    EXPECT_TRUE(played.dumps[1].row(24).ends_with("10Выход"));
    // Continued after the first hit, the search finds the next one.
    EXPECT_TRUE(played.dumps[2].contains("Код 22.08.60    ")) << played.dumps[2].text();
    EXPECT_TRUE(played.dumps[3].contains("Код 22.08.60.190")) << played.dumps[3].text();
}

TEST_F(NomenclatureBrowser, PagesStayWithinTheList) {
    auto played = play("PgUp screen attrs PgDn screen PgUp screen attrs", kBrowser);
    ASSERT_GE(played.dumps.size(), 5u) << played.err;
    EXPECT_TRUE(first_entry_is(played.dumps[0], "I    (01-05)"));
    EXPECT_EQ(attribute(played.dumps[1], 2, kFirstRow), "F0");
    EXPECT_TRUE(first_entry_is(played.dumps[2], "XII  (64-67)")) << played.dumps[2].text();
    EXPECT_TRUE(first_entry_is(played.dumps[3], "I    (01-05)")) << played.dumps[3].text();
    EXPECT_EQ(attribute(played.dumps[4], 2, kFirstRow), "F0");
}

TEST_F(NomenclatureBrowser, AMissingListFileIsBuiltWithTheSections) {
    fs::remove(root() / "dat" / "code.esi");
    auto played = play("screen F10", kBrowser);
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(fs::file_size(root() / "dat" / "code.esi"), 4u + 22 * 4 + 4);
    ASSERT_GE(played.dumps.size(), 1u);
    EXPECT_TRUE(first_entry_is(played.dumps[0], "I    (01-05)")) << played.dumps[0].text();
}

TEST_F(NomenclatureBrowser, EnterOnAnItemOpensItsRateCardAndStaysOnIt) {
    const auto lists = fs::file_size(root() / "dat" / "code.esi");
    auto played = play("F6 \"847130000\" Enter Enter screen Esc screen attrs", kBrowser);
    ASSERT_GE(played.dumps.size(), 3u) << played.err;
    EXPECT_TRUE(played.dumps[0].contains("Справочная информация по коду 84.71.30.000"))
        << played.dumps[0].text();
    EXPECT_TRUE(played.dumps[0].contains("Пошлина льготная │2      │")) << played.dumps[0].text();
    EXPECT_TRUE(first_entry_is(played.dumps[1], "84.71.30.000")) << played.dumps[1].text();
    EXPECT_EQ(attribute(played.dumps[2], 2, kFirstRow), "F0");
    // Each list was built once: the item's own (empty) list is not built again.
    const auto after_first = fs::file_size(root() / "dat" / "code.esi");
    EXPECT_GT(after_first, lists);
    play("F6 \"847130000\" Enter Enter Esc F10", kBrowser);
    EXPECT_EQ(fs::file_size(root() / "dat" / "code.esi"), after_first);
}

TEST_F(NomenclatureBrowser, NotesAreShownOrTheirAbsenceSaid) {
    auto played =
        play("F6 \"847130000\" Enter F4 screen Esc F6 \"090111000\" Enter F4 screen", kBrowser);
    ASSERT_GE(played.dumps.size(), 2u) << played.err;
    EXPECT_TRUE(played.dumps[0].contains("ПРИМЕЧАНИЕ К ТОВАРНОЙ ПОЗИЦИИ 8471"))
        << played.dumps[0].text();
    EXPECT_TRUE(played.dumps[1].contains("Нет справки по коду 090111000"))
        << played.dumps[1].text();
}

TEST_F(NomenclatureBrowser, StartsFromTheMainMenuTheDeclarationListAndTheForm) {
    const std::string job = keys_to_job("Товарная номенклатура ВЭД");
    ASSERT_FALSE(job.empty());
    auto from_menu = play(job + "screen");
    ASSERT_GE(from_menu.dumps.size(), 1u) << from_menu.err;
    EXPECT_TRUE(from_menu.dumps[0].contains("Товарная номенклатура ВЭД ═"))
        << from_menu.dumps[0].text();
    EXPECT_TRUE(from_menu.dumps[0].contains("║I    (01-05)")) << from_menu.dumps[0].text();

    auto from_list = play("F5 screen", {"_dolist", "0"});
    ASSERT_GE(from_list.dumps.size(), 1u) << from_list.err;
    EXPECT_TRUE(from_list.dumps[0].contains("║I    (01-05)")) << from_list.dumps[0].text();

    // The form editor: a new declaration of the first type, then Alt-F3.
    auto from_form = play("Enter Alt-F3 screen", {"declar", "1"});
    ASSERT_GE(from_form.dumps.size(), 1u) << from_form.err;
    EXPECT_TRUE(from_form.dumps[0].contains("║I    (01-05)")) << from_form.dumps[0].text();
}

}  // namespace
}  // namespace gtd::test
