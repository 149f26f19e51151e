// The bank's rates stored into a demo root's dat\chas.dat as the editor learns rates, and the
// plan refusing what does not fit before anything is written.
#include "imports/rates_import.hpp"

#include <gtest/gtest.h>

#include "imports/demo_root_suite.hpp"
#include "imports/refused_at.hpp"

namespace gtd::imports {
namespace {

// Gives the stored characters with their blanks, or none where there is no rate, so both outcomes
// can be compared as text.
std::string rate_text(const std::optional<formats::ExchangeRate>& rate) {
    return rate ? std::string(rate->begin(), rate->end()) : "none";
}

TEST(RatesImport, RatesAreRoundedToTheEightCharactersOfTheFile) {
    // As many decimals are kept as fit in eight characters, and a shorter rate is filled with
    // blanks. Rounding can add a digit: 99999.999 with two decimals would be 100000.00, nine
    // characters, so one decimal is dropped. Nine digits before the point do not fit at all, and
    // 0.000000004 would round to zero, which is refused like a zero itself. A sign, an exponent,
    // or a point without digits on both sides is refused too.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"41.2537", "41.2537 "},
        {"0.0029518", "0.002952"},
        {"110345.567", "110345.6"},
        {"99999.999", "100000.0"},
        {"9999999.99", "10000000"},
        {"12345678", "12345678"},
        {"5", "5       "},
        {"123456789", "none"},
        {"0.000000004", "none"},
        {"0", "none"},
        {"-3", "none"},
        {"1e5", "none"},
        {"", "none"},
        {"4.", "none"},
        {".5", "none"},
    };
    for (const auto& [text, stored] : cases)
        EXPECT_EQ(rate_text(exchange_rate_of(text)), stored) << text;
}

TEST(RatesImport, CalendarDates) {
    // Day and month need two digits each, and the day has to exist: 29.02 passes in 2024, a leap
    // year, and fails in 2027.
    for (auto good : {"03.01.2027", "29.02.2024", "31.12.1999"})
        EXPECT_TRUE(is_calendar_date(good));
    for (auto bad : {"29.02.2027", "32.01.2027", "01.13.2027", "3.1.2027", "2027-01-03", ""})
        EXPECT_FALSE(is_calendar_date(bad)) << bad;
}

class DemoRates : public DemoRootSuite<DemoRates> {};

// Gives each fact a column of its own, 10 for the number, 20 for the rate, 30 for the letters and
// 40 for the date, so the column of a fault shows which fact was blamed and the line shows which
// rate.
BankRate rate(std::string number, std::string value, std::string letters,
              std::string date = "03.01.2027", std::size_t line = 1) {
    BankRate r;
    r.place = {line, 2};
    r.number = {std::move(number), {line, 10}};
    r.rate = {std::move(value), {line, 20}};
    r.letters = {std::move(letters), {line, 30}};
    r.date = {std::move(date), {line, 40}};
    return r;
}

TEST_F(DemoRates, KnownCurrenciesGoUnderTheirCodesTheEuroToTheEcusPlace) {
    // The plan is checked against the currencies known to this root, so they are read first and
    // handed to plan_rates, which does not get the files itself.
    const auto known = read_known_currencies(files_);
    ASSERT_TRUE(known.ok()) << known.error;
    const std::vector<BankRate> rates = {
        rate("840", "41.2537", "USD"),    rate("978", "43.1", "EUR"),
        rate("985", "10.02", "PLN"),      rate("826", "52.75", "GBP"),
        rate("959", "110345.567", "XAU"), rate("36", "27.1", "AUD")};
    // The date passed here has to be that of the rates; planning succeeds although two of the
    // currencies are unknown.
    const auto plan = plan_rates(rates, known.value, std::string("03.01.2027"));
    ASSERT_TRUE(std::holds_alternative<RatesPlan>(plan)) << std::get<InputFault>(plan).why;
    // Up to this call nothing is written: plan_rates only decides, and store_rates carries the
    // plan out.
    ASSERT_EQ(store_rates(files_, std::get<RatesPlan>(plan)), dos::error::none);

    const auto file = formats::read_exchange_rates(files_);
    // The file begins with the date of the rates as day, month and two digits of the year:
    // 03.01.2027 becomes 030127.
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "030127");
    EXPECT_EQ(rate_text(formats::rate_at(file, formats::kDollarRateAt)), "41.2537 ");
    // The euro's rate goes to the place kept for the ecu.
    EXPECT_EQ(rate_text(formats::rate_at(file, formats::kEcuRateAt)), "43.1    ");
    const auto code = [](std::string_view c) {
        formats::CurrencyCode code;
        std::copy(c.begin(), c.end(), code.begin());
        return code;
    };
    // The dollar is found a second time under its own code, with the same rate as at its fixed
    // place.
    EXPECT_EQ(rate_text(formats::find_rate(file, code("001"))), "41.2537 ");
    EXPECT_EQ(rate_text(formats::find_rate(file, code("005"))), "10.02   ");  // overwritten
    EXPECT_EQ(rate_text(formats::find_rate(file, code("006"))), "52.75   ");  // appended
    EXPECT_EQ(rate_text(formats::find_rate(file, code("003"))), "1.2000  ");  // not in the file
    // Currencies the root does not know are left out of the file and listed in the order the bank
    // gave them.
    EXPECT_EQ(std::get<RatesPlan>(plan).unknown, (std::vector<std::string>{"XAU", "AUD"}));
    // The six characters of the date are followed by six entries of 11 each, 72 in all; an entry
    // has room for a three-digit code and an eight-character rate.
    EXPECT_EQ(file.size(), 6u + 6u * 11u);
}

TEST_F(DemoRates, AFileThatDoesNotFitIsRefusedAtItsPlace) {
    const auto known = read_known_currencies(files_);
    ASSERT_TRUE(known.ok()) << known.error;
    struct Case {
        std::vector<BankRate> rates;
        std::optional<std::string> date;
        InputPlace place;
        std::string_view says;
    };
    const Case cases[] = {
        {{rate("840", "41.25", "USD")}, "04.01.2027", {1, 40}, "not of 04.01.2027"},
        {{rate("840", "41.25", "USD"), rate("978", "43", "EUR", "02.01.2027", 2)},
         std::nullopt,
         {2, 40},
         "a rate of 02.01.2027"},
        {{rate("840", "41,25", "USD")}, std::nullopt, {1, 20}, "\"41,25\""},
        {{rate("840", "41.25", "USD", "3.1.2027")}, std::nullopt, {1, 40}, "no date"},
        {{rate("8400", "41.25", "USD")}, std::nullopt, {1, 10}, "3 digits"},
        {{rate("036", "27.1", "AUD")}, std::nullopt, {1, 2}, "no currency of the file"},
        {{}, std::nullopt, {1, 1}, "no rates"},
    };
    // The plan is refused before store_rates is ever called, so these cases can share one root and
    // one set of known currencies.
    for (const auto& c : cases) {
        EXPECT_TRUE(refused_at(plan_rates(c.rates, known.value, c.date), c.place.line,
                               c.place.column, c.says))
            << c.says;
    }
}

}  // namespace
}  // namespace gtd::imports
