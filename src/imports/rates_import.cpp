/*
 * Takes a bank's list of rates to the exchange rate file in three steps. read_known_currencies
 * loads the dictionary's codes, plan_rates checks the rates against it and gathers what is to be
 * written, and store_rates writes that plan. Planning touches no file, so a fault in the last rate
 * is found before the first is stored. Rates travel as fixed-width text, not as numbers, and
 * rounding works on the decimal digits themselves.
 */
#include "imports/rates_import.hpp"

#include <algorithm>
#include <map>

#include "formats/dictionary_file.hpp"
#include "platform/text/digits.hpp"

namespace gtd::imports {

namespace {

// The fields of dat\currenc.dat (data/dict/currenc.txt): name, code, letters, ISO number.
constexpr std::size_t kCodeField = 2, kLettersField = 3, kIsoField = 4;
constexpr std::string_view kDollarIso = "840", kEcuIso = "954", kEuroIso = "978";

// Trailing spaces are dropped so that a padded field compares equal to the bare text of a bank's
// number.
std::string text_of(std::span<const std::uint8_t> bytes) {
    std::string text(bytes.begin(), bytes.end());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Decimal digits rounded half up to `decimals` places.
std::string rounded(std::string whole, std::string fraction, std::size_t decimals) {
    // Only the first dropped digit decides: to one decimal, 5.25 becomes 5.3 and 5.24 becomes 5.2.
    const bool up = fraction.size() > decimals && fraction[decimals] >= '5';
    fraction.resize(std::min(fraction.size(), decimals));
    std::string digits = whole + fraction;
    // The carry runs left through the nines. For 9.96 to one decimal the digits 99 become 00, a 1
    // goes in front, and 100 is split into 10.0.
    if (up) {
        std::size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
        if (k == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[k - 1];
    }
    // The point is counted from the right because a carry may have made the whole part one digit
    // longer.
    const std::size_t point = digits.size() - fraction.size();
    return fraction.empty() ? digits : digits.substr(0, point) + "." + digits.substr(point);
}

InputFault at(const BankValue& value, std::string why) {
    return InputFault{value.place, std::move(why)};
}

}  // namespace

dos::Result<std::vector<KnownCurrency>, std::string> read_known_currencies(dos::Files& files) {
    auto opened =
        formats::DictionaryFile::open(files, kCurrencyDictionaryPath, dos::OpenMode::read);
    formats::DictionaryFile& dictionary = opened.value;
    const auto records = opened.ok() ? dictionary.live_records() : std::nullopt;
    // Field numbers start at 1, hence the subtraction. Only the code and the ISO number must have
    // exact widths, since the rates are matched and stored by them.
    const auto fits = [&](const formats::DictionaryHeader& header) {
        return header.fields.size() >= kIsoField &&
               header.fields[kCodeField - 1].width == formats::kCurrencyCodeWidth &&
               header.fields[kIsoField - 1].width == 3;
    };
    // The test of records comes first: it is empty when the dictionary did not open, and the
    // header is then not looked at.
    if (!records || !fits(dictionary.header())) {
        return dos::failure(
            std::string(kCurrencyDictionaryPath) +
            " cannot be read as the currency dictionary (code and ISO number of 3)");
    }
    const auto& header = dictionary.header();
    std::vector<KnownCurrency> known;
    for (const auto& record : *records) {
        KnownCurrency currency;
        const auto code = formats::field_text(header, record.bytes, kCodeField);
        // The copy has no bound of its own and relies on the code width checked above.
        std::copy(code.begin(), code.end(), currency.code.begin());
        currency.iso_number = text_of(formats::field_text(header, record.bytes, kIsoField));
        currency.letters = text_of(formats::field_text(header, record.bytes, kLettersField));
        // A record whose ISO number is not made of digits is left out, as no rate could match it.
        if (text::all_digits(currency.iso_number)) known.push_back(std::move(currency));
    }
    return {std::move(known)};
}

// Keeps as many decimals as the field has room for. With a width of 8, 1234.56789 is tried as
// 1234.56789 and 1234.5679, both too long, and is stored as 1234.568.
std::optional<formats::ExchangeRate> exchange_rate_of(std::string_view text) {
    const auto point = text.find('.');
    const std::string whole(text.substr(0, point));
    const std::string fraction(point == std::string_view::npos ? "" : text.substr(point + 1));
    if (!text::all_digits(whole) ||
        (point != std::string_view::npos && !text::all_digits(fraction)))
        return std::nullopt;
    // The decrement in the condition makes the first pass use all the decimals and the last pass
    // none.
    for (std::size_t decimals = fraction.size() + 1; decimals-- > 0;) {
        const std::string rate = rounded(whole, fraction, decimals);
        if (rate.size() > formats::kExchangeRateWidth) continue;
        // Tested after rounding, so a positive rate too small for the field is refused too:
        // 0.00000001 would be stored as 0.000000.
        if (rate.find_first_not_of("0.") == std::string::npos) return std::nullopt;
        formats::ExchangeRate bytes;
        bytes.fill(' ');
        std::copy(rate.begin(), rate.end(), bytes.begin());
        return bytes;
    }
    return std::nullopt;
}

// The shape is checked before any conversion, so std::stoi gets only short runs of digits and
// cannot throw.
bool is_calendar_date(std::string_view date) {
    if (date.size() != 10 || date[2] != '.' || date[5] != '.' ||
        !text::all_digits(date.substr(0, 2)) || !text::all_digits(date.substr(3, 2)) ||
        !text::all_digits(date.substr(6)))
        return false;
    const int day = std::stoi(std::string(date.substr(0, 2)));
    const int month = std::stoi(std::string(date.substr(3, 2)));
    const int year = std::stoi(std::string(date.substr(6)));
    // February has 29 days here, and the leap year test below takes the 29th back from common
    // years: 29.02.2000 passes, 29.02.2100 does not.
    constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

std::variant<RatesPlan, InputFault> plan_rates(const std::vector<BankRate>& rates,
                                               const std::vector<KnownCurrency>& known,
                                               const std::optional<std::string>& wanted_date) {
    // The first rate sets the date for the whole file below, so an empty list has to be refused
    // before it is read.
    if (rates.empty()) return InputFault{{}, "the file holds no rates"};
    std::map<std::string, formats::CurrencyCode> by_iso;
    // emplace does not overwrite: when two dictionary records share an ISO number, the first one's
    // code is used.
    for (const auto& currency : known) by_iso.emplace(currency.iso_number, currency.code);

    RatesPlan plan;
    plan.date = rates.front().date.text;
    if (!is_calendar_date(plan.date))
        return at(rates.front().date, "\"" + plan.date + "\" is no date DD.MM.YYYY");
    if (wanted_date && *wanted_date != plan.date)
        return at(rates.front().date,
                  "the rates are of " + plan.date + ", not of " + *wanted_date + " (--date)");
    std::optional<formats::ExchangeRate> euro;
    for (const auto& rate : rates) {
        if (rate.date.text != plan.date)
            return at(rate.date,
                      "a rate of " + rate.date.text + " in a file of the rates of " + plan.date);
        const auto value = exchange_rate_of(rate.rate.text);
        if (!value)
            return at(rate.rate,
                      "\"" + rate.rate.text + "\" is no positive rate of at most 8 characters");
        const std::string& iso = rate.number.text;
        if (iso.size() > 3 || !text::all_digits(iso))
            return at(rate.number, "\"" + iso + "\" is no currency number of 3 digits");
        // Pads to the dictionary's three digits, 36 becoming 036. The length check above keeps the
        // subtraction from wrapping round.
        const std::string number = std::string(3 - iso.size(), '0') + iso;
        if (number == kDollarIso) plan.dollar = value;
        if (number == kEcuIso) plan.ecu = value;
        if (number == kEuroIso) euro = value;
        // The dollar and the euro go into the plan's own places even when the dictionary lacks
        // them, so they are then passed over and not reported as unknown.
        const auto code = by_iso.find(number);
        if (code == by_iso.end() && number != kDollarIso && number != kEuroIso)
            plan.unknown.push_back(rate.letters.text);
        else if (code == by_iso.end())
            continue;
        else
            plan.stored.push_back(StoredRate{code->second, *value, rate.letters.text});
    }
    // Since the euro replaced the ECU, its rate is the one documents take in the ECU's place.
    if (!plan.ecu) plan.ecu = euro;
    if (plan.stored.empty() && !plan.dollar && !plan.ecu)
        return InputFault{rates.front().place,
                          "no currency of the file is in " + std::string(kCurrencyDictionaryPath)};
    const std::string& d = plan.date;
    // Takes the day, the month and the last two digits of the year: 07.03.2024 becomes 070324.
    const std::string day = d.substr(0, 2) + d.substr(3, 2) + d.substr(8, 2);
    std::copy(day.begin(), day.end(), plan.file_day.begin());
    return plan;
}

dos::Error store_rates(dos::Files& files, const RatesPlan& plan) {
    return formats::update_exchange_rates(files, [&](std::vector<std::uint8_t>& file) {
        // A short or empty file is first filled up with spaces, because copying the day to its
        // front cannot lengthen it.
        if (file.size() < formats::kRatesStart) file.resize(formats::kRatesStart, ' ');
        std::copy(plan.file_day.begin(), plan.file_day.end(), file.begin());
        for (const auto& rate : plan.stored) formats::store_rate(file, rate.code, rate.rate);
        if (plan.dollar) formats::put_rate_at(file, formats::kDollarRateAt, *plan.dollar);
        if (plan.ecu) formats::put_rate_at(file, formats::kEcuRateAt, *plan.ecu);
        return true;
    });
}

}  // namespace gtd::imports
