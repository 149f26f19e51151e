#pragma once
// The national bank's daily rates stored into dat\chas.dat the way the declaration editor
// learns a typed rate: each currency the installation's currency dictionary knows by its ISO
// number is overwritten or appended under the installation's own code, and the rates of the
// US dollar and of the euro (the ECU's place) are written where new documents take them. The
// whole file is checked first; a refused file changes nothing.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "formats/exchange_rates.hpp"
#include "imports/bank_rates.hpp"
#include "platform/dos/files.hpp"

namespace gtd::imports {

inline constexpr std::string_view kCurrencyDictionaryPath = "dat\\currenc.dat";

// A currency of the dictionary: the installation's code and the ISO number.
struct KnownCurrency {
    formats::CurrencyCode code{};
    std::string iso_number;  // 3 digits
    std::string letters;     // as the dictionary writes them, for the report
};

// The currencies of dat\currenc.dat, or the reason when it cannot be read.
[[nodiscard]] dos::Result<std::vector<KnownCurrency>, std::string> read_known_currencies(
    dos::Files& files);

struct StoredRate {
    formats::CurrencyCode code{};
    formats::ExchangeRate rate{};
    std::string letters;  // the bank's
};

struct RatesPlan {
    std::string date;                        // DD.MM.YYYY of every rate of the file
    std::array<std::uint8_t, 6> file_day{};  // DDMMYY, the start of dat\chas.dat
    std::vector<StoredRate> stored;
    std::optional<formats::ExchangeRate> dollar, ecu;
    std::vector<std::string> unknown;  // letters of rates the dictionary lacks
};

// The rates checked against each other, the date asked for (DD.MM.YYYY, or none: the file's
// own) and the dictionary: a bad number, a bad or other date, or no known currency at all is
// refused at its place.
std::variant<RatesPlan, InputFault> plan_rates(const std::vector<BankRate>& rates,
                                               const std::vector<KnownCurrency>& known,
                                               const std::optional<std::string>& wanted_date);

// An 8-character rate from a decimal text, rounded to the decimals that fit; nullopt for text
// that is no positive decimal number or does not fit.
std::optional<formats::ExchangeRate> exchange_rate_of(std::string_view text);

// A DD.MM.YYYY date that can be; for the command line too.
bool is_calendar_date(std::string_view date);

// The plan written into dat\chas.dat under its lock; 0 or the DOS error.
dos::Error store_rates(dos::Files& files, const RatesPlan& plan);

}  // namespace gtd::imports
