// The list window: its size and place for short and long lists, the fixed texts, the rows with
// their colours and the information panel.
#include <gtest/gtest.h>

#include "programs/dolist/list_run.hpp"

namespace gtd::test::dolist {
namespace {

using docs::list_colour::current;
using docs::list_colour::window;

std::string padded(std::string text, std::size_t width) {
    auto bytes = cp866::encode(text);
    bytes.resize(width, ' ');
    return cp866::decode(bytes);
}

// A short list gets a window with exactly its rows, centred on the screen; from 12 on the
// window has its full size.
TEST(ListWindow, ShrinksToShortListsAndStaysCentred) {
    struct Case {
        int count;
        Rect frame;
    };
    const Case cases[] = {
        {1, {2, 7, 77, 16}},  {2, {2, 7, 77, 17}},  {3, {2, 6, 77, 17}},  {4, {2, 6, 77, 18}},
        {5, {2, 5, 77, 18}},  {6, {2, 5, 77, 19}},  {7, {2, 4, 77, 19}},  {8, {2, 4, 77, 20}},
        {9, {2, 3, 77, 20}},  {10, {2, 3, 77, 21}}, {11, {2, 2, 77, 21}}, {12, {2, 2, 77, 22}},
        {13, {2, 2, 77, 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("declarations: " + std::to_string(c.count));
        ListRun list(c.count);
        list.request(0);
        list.run_until_script_ends();
        ASSERT_EQ(list.host.opened_windows.size(), 1u);
        EXPECT_EQ(list.host.opened_windows[0], c.frame);
        EXPECT_EQ(list.host.framed_windows.at(0), c.frame);
        EXPECT_EQ(list.host.frame_colours.at(0), window);
        EXPECT_EQ(list.host.shadows, c.count <= 12 ? 1 : 0);
        const int shown = std::min(c.count, 12);
        EXPECT_EQ(list.text(c.frame.top + 3, 3, 5), "00001");
        EXPECT_EQ(list.text(c.frame.bottom - 6, 3, 5), number_text(shown));
        EXPECT_EQ(list.text(c.frame.bottom - 5, 2, 1), "╟");
    }
}

TEST(ListWindow, FixedTextsTitleAndKeyLabels) {
    ListRun list(3);  // frame 2,6 .. 77,17
    list.request(1, "Выбор деклараций");
    list.run_until_script_ends();
    const auto& host = list.host;
    EXPECT_EQ(host.titles.at(0), cp866::encode("Выбор деклараций"));
    EXPECT_EQ(list.text(7, 3, 74),
              padded("Номер│  Дата  │    Отправитель/экспортер    │    Получатель/импортер", 74));
    EXPECT_EQ(host.attribute(3, 7), 0x1A);
    EXPECT_EQ(host.attribute(8, 7), window);  // the bars
    EXPECT_EQ(host.attribute(17, 7), window);
    std::string dashes;
    for (int i = 0; i < 29; ++i) dashes += "─";
    EXPECT_EQ(list.text(8, 3, 74), "─────┼────────┼" + dashes + "┼" + dashes);
    std::string rule = "╟";
    for (int c = 3; c < 77; ++c) rule += c == 38 ? "┬" : "─";
    EXPECT_EQ(list.text(12, 2, 76), rule + "╢");
    const char* labels[] = {"Тип декл", "Товаров:", "Фактура:", "К у р с"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(list.text(13 + k, 38, 1), "│");
        EXPECT_EQ(list.text(13 + k, 3, cp866::encode(labels[k]).size()), labels[k]);
        EXPECT_EQ(host.attribute(3, 13 + k), 0x1E);
    }
    EXPECT_EQ(list.text(17, 38, 1), "╧");

    EXPECT_EQ(host.key_bar_resets, 1);
    const char* keys[] = {"Помощь", "Машина", "Календ", "Вычисл", "Товары",
                          "Манжет", "Законы", "MS-DOS", "Отчет ", "Выход "};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(cp866::decode(host.key_labels[k]), keys[k]) << "key " << k + 1;
}

// Rows show number, date, sender and receiver; the current row is in the cursor colour and the
// panel shows the current declaration's fields at their places.
TEST(ListWindow, RowsAndInformationPanel) {
    ListRun list(3);
    list.request(0);
    list.run_until_script_ends();
    EXPECT_EQ(list.text(9, 3, 74),
              "00001│15/01/26│" + padded(sender_of(1), 29) + "│" + padded(receiver_of(1), 29));
    EXPECT_EQ(list.text(11, 3, 5), "00003");
    for (int c = 3; c <= 76; ++c) {
        ASSERT_EQ(list.host.attribute(c, 9), current) << c;
        ASSERT_EQ(list.host.attribute(c, 10), window) << c;
    }
    EXPECT_EQ(list.text(13, 3, 35), "Тип декл ИМ .4.0   ФАКТ-1       840");
    EXPECT_EQ(list.text(14, 3, 35), "Товаров: 1         FOB Киевская там");
    EXPECT_EQ(list.text(15, 3, 35), "Фактура: USD       1234.50         ");
    EXPECT_EQ(list.text(16, 3, 35), "К у р с  5.25000   ГЕРМАНИЯ        ");
    for (int line = 1; line <= 4; ++line) {
        EXPECT_EQ(list.text(12 + line, 39, 38),
                  padded("Товар 1 строка " + std::to_string(line), 38));
        EXPECT_EQ(list.host.attribute(39, 12 + line), 0x1B);
    }
    EXPECT_EQ(list.host.attribute(12, 13), window);
}

// A type whose description lacks field 63 leaves its panel place blank, also after a
// declaration that had one was shown there.
TEST(ListWindow, FieldTheTypeDoesNotListStaysBlank) {
    ListRun list(1);
    write_declaration(list.host.root(), 2, kNoInvoiceType);
    list.request(0);
    list.host.queue_key(key::Down);
    list.run_until_script_ends();
    EXPECT_EQ(list.text(13, 3, 35), "Тип декл ИМ .4.0                840");
    EXPECT_EQ(list.text(11, 3, 5), "00002");
}

// A declaration file that ends before its first goods item shows its number and the damage
// mark; the rest of the row and the panel stay blank.
TEST(ListWindow, ShortDeclarationFileShowsTheDamageMark) {
    ListRun list(0);
    auto file = declaration_file(5, kFullType);
    file.resize(3000);
    write_file(list.host.root() / "doc" / "00005.imd", file);
    list.request(0);
    list.run_until_script_ends();
    EXPECT_EQ(list.text(10, 3, 74), "00005│        │" + padded("*** файл поврежден ***", 29) + "│" +
                                        std::string(29, ' '));
    EXPECT_EQ(list.text(14, 39, 38), std::string(38, ' '));
}

}  // namespace
}  // namespace gtd::test::dolist
