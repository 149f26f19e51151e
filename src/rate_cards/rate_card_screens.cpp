/*
 * Describes the two rate screens as data: tables that place the numbered fields, and functions
 * that build the template lines behind them. The field coordinates count from 1 while the loops
 * that draw the separators count from 0, so a table and its lines have to be changed together.
 * Nothing is drawn here; a RateCardScreen carries spans over the constant tables and a pointer to
 * the function that makes the lines when called.
 */
#include "rate_cards/rate_card_screens.hpp"

#include <string_view>

#include "platform/text/cp866.hpp"

namespace gtd::tariff {

namespace {

constexpr std::uint8_t kRate = 7, kText = 30, kUnit = 3;

// The columns follow the separators at 18, 26 and 34: a rate fills 19 to 25 or 27 to 33, and a
// text 35 to 64. The import duty takes rows 3 to 5 for its preferential rates and 6 to 8 for the
// full ones, with the references on rows 3 to 5.
constexpr RateCardField kChargesFields[] = {
    {4, 19, 3, kRate},   {6, 27, 3, kRate},   {10, 35, 3, kText},  {27, 19, 4, kRate},
    {29, 27, 4, kRate},  {31, 35, 4, kText},  {32, 19, 5, kRate},  {34, 27, 5, kRate},
    {36, 35, 5, kText},  {5, 19, 6, kRate},   {7, 27, 6, kRate},   {28, 19, 7, kRate},
    {30, 27, 7, kRate},  {33, 19, 8, kRate},  {35, 27, 8, kRate},  {8, 19, 9, kRate},
    {9, 27, 9, kRate},   {11, 35, 9, kText},  {37, 19, 10, kRate}, {38, 27, 10, kRate},
    {39, 35, 10, kText}, {40, 19, 11, kRate}, {41, 27, 11, kRate}, {42, 35, 11, kText},
    {43, 27, 13, kUnit}, {44, 35, 13, kText}, {12, 19, 17, kRate}, {13, 27, 17, kRate},
    {14, 35, 17, kText},
};

// The notes run from column 36 to 65, which makes this template 65 wide, one more than the
// charges. A flag's 3 characters at 30 to 32 sit inside the cell from 28 to 34.
constexpr RateCardField kRegimesFields[] = {
    {15, 30, 3, kUnit}, {16, 36, 3, kText}, {17, 30, 4, kUnit}, {18, 36, 4, kText},
    {19, 30, 5, kUnit}, {20, 36, 5, kText}, {21, 30, 6, kUnit}, {22, 36, 6, kText},
    {23, 30, 7, kUnit}, {24, 36, 7, kText}, {25, 30, 8, kUnit}, {26, 36, 8, kText},
    {2, 30, 10, kUnit}, {3, 59, 10, kUnit},
};

constexpr auto kChargesTopic = "esdpar1     "_cp;
constexpr auto kRegimesTopic = "esdpar2     "_cp;
constexpr auto kToRegimes = "Режимы"_cp;
constexpr auto kToCharges = "Сборы "_cp;

std::vector<std::uint8_t> line(std::string_view utf8, std::size_t width) {
    // Encoding comes first because CP866 has one byte for a character, so the size is then a
    // width. The resize pads a short line with blanks and cuts a long one.
    auto bytes = cp866::encode(utf8);
    bytes.resize(width, ' ');
    return bytes;
}

// A rule of "─" with the crossing at the column separators.
std::vector<std::uint8_t> rule(std::string_view crossing) {
    std::string text;
    // Index 17 is column 18: the crossings fall in line with the bars of kCells, which follow 17
    // characters of label.
    for (int i = 0; i < 64; ++i)
        text += i == 17 || i == 25 || i == 33 ? std::string(crossing) : "─";
    return line(text, 64);
}

constexpr std::string_view kCells = "│       │       │";

std::vector<std::vector<std::uint8_t>> charges_lines() {
    const std::string blank = std::string(17, ' ') + std::string(kCells);
    return {
        line(" И М П О Р Т     │   %   │ Э К Ю │ Ссылка на закон или норматив ", 64),
        rule("┼"),
        line("Пошлина льготная " + std::string(kCells), 64),
        line(blank, 64),
        line(blank, 64),
        line("        полная   " + std::string(kCells), 64),
        line(blank, 64),
        line(blank, 64),
        line("Акцизный сбор    " + std::string(kCells), 64),
        line(blank, 64),
        line(blank, 64),
        rule("┴"),
        line("Единица товара для ЭКЮ", 64),
        line(
            [] {
                std::string s;
                for (int i = 0; i < 64; ++i) s += "═";
                return s;
            }(),
            64),
        line(" Э К С П О Р Т   │   %   │ Э К Ю │ Ссылка на закон или норматив ", 64),
        rule("┼"),
        line("Пошлина          " + std::string(kCells), 64),
    };
}

std::vector<std::vector<std::uint8_t>> regimes_lines() {
    constexpr std::size_t kWidth = 65;
    const std::string cells = "│       │";
    std::string heavy;
    for (int i = 0; i < 64; ++i) heavy += "═";
    std::string crossing;
    for (std::size_t i = 0; i < kWidth; ++i) crossing += i == 26 || i == 34 ? "┼" : "─";
    return {
        line(" Описание режима          │Наличие│   Примечания                 ", kWidth),
        line(crossing, kWidth),
        line("Лицензирование импорта    " + cells, kWidth),
        line("Лицензирование экспорта   " + cells, kWidth),
        line("Квотирование экспорта     " + cells, kWidth),
        line("Сертификация госстандарта " + cells, kWidth),
        line("Ядерный контроль          " + cells, kWidth),
        line("Обязательный НДС на импорт" + cells, kWidth),
        line(heavy, kWidth),
        line("Основная единица измерения               дополнительная          ", kWidth),
    };
}

}  // namespace

const RateCardScreen& charges_screen() {
    // Built on the first call and kept, so the reference stays valid and callers share one object.
    static const RateCardScreen screen{kChargesFields, kChargesTopic, kToRegimes, charges_lines};
    return screen;
}

const RateCardScreen& regimes_screen() {
    static const RateCardScreen screen{kRegimesFields, kRegimesTopic, kToCharges, regimes_lines};
    return screen;
}

}  // namespace gtd::tariff
