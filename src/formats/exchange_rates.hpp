#pragma once
// dat\chas.dat, the exchange rates to the national currency (plain text, not scrambled): six
// characters at the start (the day of the rates), then records of 11 characters, a 3-digit
// currency code and its rate in 8 characters of decimal text. Record 1 is the US dollar and
// record 2 the ECU: their rates are also reached by position.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dos/files.hpp"

namespace gtd::formats {

inline constexpr std::string_view kExchangeRatesPath = "dat\\chas.dat";
inline constexpr std::size_t kRatesStart = 6, kRateRecordSize = 11;
inline constexpr std::size_t kCurrencyCodeWidth = 3, kExchangeRateWidth = 8;
// Where the rates of the US dollar and the ECU stand in the file.
inline constexpr std::size_t kDollarRateAt = 9, kEcuRateAt = 20;

using CurrencyCode = std::array<std::uint8_t, kCurrencyCodeWidth>;
using ExchangeRate = std::array<std::uint8_t, kExchangeRateWidth>;

// The number of whole records behind the start; 0 for a file shorter than the start.
std::size_t rate_record_count(std::span<const std::uint8_t> file);

// The rate of the first record of the code, in file order; nullopt when no record has it.
std::optional<ExchangeRate> find_rate(std::span<const std::uint8_t> file, const CurrencyCode& code);

// The 8 characters at a position of the file; nullopt when the file ends before them.
std::optional<ExchangeRate> rate_at(std::span<const std::uint8_t> file, std::size_t at);

// The rate stored under the code: the first record of the code is overwritten when its rate
// differs, or a record is appended when there is none (a file too short for its start gets a
// blank one first). true when the file changed.
bool store_rate(std::vector<std::uint8_t>& file, const CurrencyCode& code,
                const ExchangeRate& rate);

// The rate written at a position (the US dollar's or the ECU's); a file too short for it is
// lengthened with blanks first. true when the file changed.
bool put_rate_at(std::vector<std::uint8_t>& file, std::size_t at, const ExchangeRate& rate);

// The whole file read; an empty one when it is missing or unreadable.
std::vector<std::uint8_t> read_exchange_rates(dos::Files& files);
// The file changed under its lock and replaced whole (several workstations learn rates into
// one file); `change` returns false to leave it as it is. 0, or the DOS error.
dos::Error update_exchange_rates(dos::Files& files,
                                 const std::function<bool(std::vector<std::uint8_t>&)>& change);

}  // namespace gtd::formats
