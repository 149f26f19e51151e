#include "programs/ratset/rate_group_screens.hpp"

#include <algorithm>
#include <span>

#include "platform/text/cp866.hpp"

namespace gtd::tariff {

namespace {

constexpr common::KeyLabel kLabels[] = {{1, "Помощь"_cp}, {9, "Выполн"_cp}, {10, "Выход "_cp}};
constexpr auto kHelpTopic = "ratset      "_cp;
constexpr auto kRangeLine = "       Заполняются коды от           до          "_cp;
constexpr auto kPrintLine = " Распечатать информацию по кодам от           до           "_cp;
// Window row of the range line and the columns of its codes, on each screen.
constexpr std::uint8_t kRangeRow = 2, kRangeStartColumn = 28, kRangeEndColumn = 41;
constexpr std::uint8_t kPrintRow = 1, kPrintStartColumn = 37, kPrintEndColumn = 50;
// Rows of a rate card screen start below the blank, range and blank lines.
constexpr std::uint8_t kFirstCardRow = 4;

// The rate card screen whose rows a group takes, and which of them (from 1), in order.
struct GroupRows {
    const RateCardScreen& (*card)();
    std::span<const std::uint8_t> rows;
};

constexpr std::uint8_t kImportRows[] = {1, 2, 3, 4, 5, 6, 7, 8, 12, 13};
constexpr std::uint8_t kExciseRows[] = {1, 2, 9, 10, 11, 12, 13};
constexpr std::uint8_t kExportRows[] = {15, 16, 17, 12, 13};
constexpr std::uint8_t kRegimesRows[] = {1, 2, 3, 4, 5, 6, 7, 8};

GroupRows rows_of(RateGroup group) {
    switch (group) {
        case RateGroup::import:
            return {charges_screen, kImportRows};
        case RateGroup::excise:
            return {charges_screen, kExciseRows};
        case RateGroup::export_:
            return {charges_screen, kExportRows};
        case RateGroup::regimes:
            break;
    }
    return {regimes_screen, kRegimesRows};
}

EditScreen blank_screen() {
    return EditScreen{{}, {}, {}, kLabels, kHelpTopic};
}

void pad_lines(EditScreen& screen) {
    std::size_t width = 0;
    for (const auto& l : screen.lines) width = std::max(width, l.size());
    for (auto& l : screen.lines) l.resize(width, ' ');
}

}  // namespace

EditScreen group_screen(RateGroup group) {
    EditScreen screen = blank_screen();
    screen.fields = {{0, kRangeStartColumn, kRangeRow, kRangeCodeWidth},
                     {0, kRangeEndColumn, kRangeRow, kRangeCodeWidth}};
    screen.lines = {{}, {kRangeLine.begin(), kRangeLine.end()}, {}};
    const GroupRows taken = rows_of(group);
    const RateCardScreen& card = taken.card();
    const auto card_lines = card.lines();
    std::uint8_t row = kFirstCardRow;
    for (const std::uint8_t card_row : taken.rows) {
        screen.lines.push_back(card_lines[card_row - 1u]);
        // The card's fields of that row, in the card's editing order, blank.
        for (const RateCardField& f : card.fields)
            if (f.row == card_row) {
                screen.fields.push_back({f.field, f.column, row, f.width});
                std::fill_n(screen.lines.back().begin() + (f.column - 1), f.width, ' ');
            }
        ++row;
    }
    pad_lines(screen);
    return screen;
}

EditScreen print_screen() {
    EditScreen screen = blank_screen();
    screen.lines = {{kPrintLine.begin(), kPrintLine.end()}};
    screen.fields = {{0, kPrintStartColumn, kPrintRow, kRangeCodeWidth},
                     {0, kPrintEndColumn, kPrintRow, kRangeCodeWidth}};
    return screen;
}

}  // namespace gtd::tariff
