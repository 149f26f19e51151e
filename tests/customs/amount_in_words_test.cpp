#include "customs/amount_in_words.hpp"

#include <gtest/gtest.h>

#include "fixtures/test_bytes.hpp"
#include "support/fake_host.hpp"

namespace gtd::common {
namespace {

// The words for an amount in a buffer of `width`, as UTF-8 without the padding spaces, or
// "<blank>" for a buffer of spaces only; anything written past the buffer shows as "#".
std::string words(std::string_view amount, std::size_t width = 200) {
    test::FakeHost host;
    std::vector<std::uint8_t> canvas(width + 1, '#');
    amount_in_words(host, test::bytes(amount), std::span(canvas).first(width));
    std::string out = cp866::decode(canvas);
    const bool marker_kept = out.back() == '#';
    out.pop_back();
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (!marker_kept) return "overrun";
    return out.empty() ? "<blank>" : out;
}

TEST(AmountInWords, Examples) {
    struct Case {
        std::string_view amount, words;
    } cases[] = {
        {"123.45", "Сто двадцать три гривны 45 копеек"},
        {"21.01", "Двадцать одна гривна 01 копейка"},
        {"11.11", "Одиннадцать гривен 11 копеек"},
        {"2.02", "Две гривны 02 копейки"},
        {"1000", "Одна тысяча гривен"},
        {"11000", "Одиннадцать тысяч гривен"},
        {"21000", "Двадцать одна тысяча гривен"},
        {"0.50", "50 копеек"},
        {"5", "Пять гривен"},
        {"10", "Десять гривен"},
        {"110.13", "Сто десять гривен 13 копеек"},
        {"1012", "Одна тысяча двенадцать гривен"},
        {"15.10", "Пятнадцать гривен 10 копеек"},
        {"4.24", "Четыре гривны 24 копейки"},
        {"3000000", "Три миллионов гривен"},  // an all-zero group after a higher one: no scale
        {"1000000", "Одна миллионов гривен"},
        {"1000001", "Одна миллионов одна гривна"},
        {"2000002000", "Две миллиардов две тысячи гривен"},
        {"7 руб", "Семь гривен"},            // anything but "." after the digits: no kopecks
        {"8.5", "Восемь гривен 50 копеек"},  // a missing kopeck place reads 0
        {"123456789012345",
         "Сто двадцать три трилионов четыреста пятьдесят шесть миллиардов семьсот восемьдесят "
         "девять миллионов двенадцать тысяч триста сорок пять гривен"},
        {"999999999999999.99",
         "Девятьсот девяносто девять трилионов девятьсот девяносто девять миллиардов девятьсот "
         "девяносто девять миллионов девятьсот девяносто девять тысяч девятьсот девяносто "
         "девять гривен 99 копеек"},
        {"600000019011814.00",
         "Шестьсот трилионов девятнадцать миллионов одиннадцать тысяч восемьсот четырнадцать "
         "гривен 00 копеек"},
    };
    for (auto c : cases) EXPECT_EQ(words(c.amount), c.words) << c.amount;
}

TEST(AmountInWords, EmptyNonNumericAndTooLongAmountsGiveSpaces) {
    for (std::string_view amount : {"", "abc", ".50", " 12.50", "1234567890123456"})
        EXPECT_EQ(words(amount), "<blank>") << '"' << amount << '"';
}

TEST(AmountInWords, CutAtTheBufferWidth) {
    struct Case {
        std::string_view amount;
        std::size_t width;
        std::string_view words;
    } cases[] = {
        {"123.45", 10, "Сто двадца"},
        {"123.45", 1, "С"},
        {"123.45", 0, "<blank>"},
        {"5.25", 14, "Пять гривен"},  // fewer than 5 places left: no kopecks
        {"5.25", 17, "Пять гривен 25 ко"},
        {"5.25", 21, "Пять гривен 25 копеек"},
        {"1.21", 30, "Одна гривна 21 копейка"},
        {"0.07", 5, "07 ко"},
    };
    for (auto c : cases)
        EXPECT_EQ(words(c.amount, c.width), c.words) << c.amount << " in " << c.width;
}

}  // namespace
}  // namespace gtd::common
