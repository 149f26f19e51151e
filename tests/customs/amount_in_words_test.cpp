#include "customs/amount_in_words.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "fixtures/test_bytes.hpp"
#include "support/dbase_readers.hpp"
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
        {"3000000", "Три миллиона гривен"},  // an all-zero group after a higher one: no scale
        {"1000000", "Один миллион гривен"},
        {"1000001", "Один миллион одна гривна"},
        {"2000002000", "Два миллиарда две тысячи гривен"},
        {"7 руб", "Семь гривен"},            // anything but "." after the digits: no kopecks
        {"8.5", "Восемь гривен 50 копеек"},  // a missing kopeck place reads 0
        {"123456789012345",
         "Сто двадцать три триллиона четыреста пятьдесят шесть миллиардов семьсот восемьдесят "
         "девять миллионов двенадцать тысяч триста сорок пять гривен"},
        {"999999999999999.99",
         "Девятьсот девяносто девять триллионов девятьсот девяносто девять миллиардов девятьсот "
         "девяносто девять миллионов девятьсот девяносто девять тысяч девятьсот девяносто "
         "девять гривен 99 копеек"},
        {"600000019011814.00",
         "Шестьсот триллионов девятнадцать миллионов одиннадцать тысяч восемьсот четырнадцать "
         "гривен 00 копеек"},
    };
    for (auto c : cases) EXPECT_EQ(words(c.amount), c.words) << c.amount;
}

// The hryvnias in words against Debian's num2words (Russian cardinals) for every scale, the
// endings 1 to 4 and 5 to 0 and the teens: the words before the hryvnia word, whose forms and
// the kopecks the examples above check.
TEST(AmountInWords, IntegerWordsMatchNum2words) {
    std::vector<std::string> amounts;
    const std::string endings[] = {"1",  "2",  "3",   "4",   "5",   "7",   "10",  "11",  "12",
                                   "14", "15", "19",  "20",  "21",  "22",  "24",  "25",  "30",
                                   "40", "99", "100", "101", "111", "112", "234", "512", "999"};
    for (std::size_t zeros = 0; zeros <= 12; zeros += 3)
        for (const auto& ending : endings) amounts.push_back(ending + std::string(zeros, '0'));
    for (std::string_view mixed :
         {"1001", "2002", "1000001", "2000002", "21021021", "1001001001", "11011011011",
          "22000000000002", "101000000000001", "999999999999999", "100000000000000",
          "5000000000000", "300001000", "14013012011"})
        amounts.emplace_back(mixed);

    // The hryvnia is feminine: a last "один"/"два" of num2words becomes "одна"/"две".
    std::string script =
        "from num2words import num2words\n"
        "for n in [";
    for (const auto& a : amounts) script += a + ",";
    script +=
        "]:\n"
        " w = num2words(n, lang='ru').split()\n"
        " if n % 10 in (1, 2) and n // 10 % 10 != 1: w[-1] = {'один': 'одна', 'два': "
        "'две'}[w[-1]]\n"
        " print(' '.join(w).capitalize())\n";
    bool ok = false;
    std::istringstream expected(
        test::dbase::output_of("/usr/bin/python3 -c \"" + script + "\"", &ok));
    ASSERT_TRUE(ok) << "python3-num2words is not installed";

    for (const auto& amount : amounts) {
        std::string reference;
        ASSERT_TRUE(std::getline(expected, reference)) << amount;
        std::string ours = words(amount);
        ours.erase(ours.rfind(' '));  // the hryvnia word
        EXPECT_EQ(ours, reference) << amount;
    }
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

// The words on lines of given widths, broken between words; when they do not fit, "грн." and
// "коп.", then the hryvnias in figures. Each line as printed, "|" between lines.
TEST(AmountInWords, LinesBreakBetweenWordsAndKeepTheKopecks) {
    struct Case {
        std::string_view amount;
        std::vector<std::size_t> widths;
        std::string_view lines;
    } cases[] = {
        {"27777.77", {58, 84}, "Двадцать семь тысяч семьсот семьдесят семь гривен 77|копеек"},
        {"27777.77", {65, 84}, "Двадцать семь тысяч семьсот семьдесят семь гривен 77 копеек|"},
        {"27777.77", {56}, "Двадцать семь тысяч семьсот семьдесят семь грн. 77 коп."},
        {"777777.77", {56}, "777777 грн. 77 коп."},
        {"0.50", {10}, "50 копеек"},
        {"5", {6}, "5 грн."},  // a place too small even for the words: figures
        {"", {10, 10}, "|"},
        {"123.45", {12, 30}, "Сто двадцать|три гривны 45 копеек"},
    };
    for (const auto& c : cases) {
        test::FakeHost host;
        std::vector<std::vector<std::uint8_t>> lines;
        std::vector<MutableBytes> spans;
        for (auto w : c.widths) lines.emplace_back(w, '#');
        for (auto& l : lines) spans.emplace_back(l);
        amount_in_words_lines(host, test::bytes(c.amount), spans);
        std::string got;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string line = cp866::decode(lines[i]);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            got += (i > 0 ? "|" : "") + line;
        }
        EXPECT_EQ(got, c.lines) << c.amount;
    }
}

}  // namespace
}  // namespace gtd::common
