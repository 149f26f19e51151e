/*
 * Finds and changes rates in a byte image of the rates file. Lookups by code walk the whole
 * records and end in rate_at, while store_rate and put_rate_at edit the caller's vector in place.
 * Their result has the meaning update_exchange_rates expects from its `change` callback, so either
 * can supply it.
 */
#include "formats/exchange_rates.hpp"

#include <algorithm>

namespace gtd::formats {

namespace {

constexpr std::uint8_t kBlank = ' ';

// Counts from zero, unlike the record numbers: k = 0 gives 6 and k = 1 gives 17.
std::size_t record_at(std::size_t k) {
    return kRatesStart + k * kRateRecordSize;
}

std::optional<std::size_t> find_record(std::span<const std::uint8_t> file,
                                       const CurrencyCode& code) {
    const std::size_t count = rate_record_count(file);
    for (std::size_t k = 0; k < count; ++k) {
        const auto record = file.subspan(record_at(k), kRateRecordSize);
        if (std::equal(code.begin(), code.end(), record.begin())) return record_at(k);
    }
    return std::nullopt;
}

}  // namespace

std::size_t rate_record_count(std::span<const std::uint8_t> file) {
    // The size is tested first because the unsigned subtraction would wrap on a short file. 30
    // bytes give (30 - 6) / 11 = 2 records, with 2 bytes left uncounted.
    return file.size() < kRatesStart ? 0 : (file.size() - kRatesStart) / kRateRecordSize;
}

std::optional<ExchangeRate> find_rate(std::span<const std::uint8_t> file,
                                      const CurrencyCode& code) {
    const auto at = find_record(file, code);
    if (!at) return std::nullopt;
    return rate_at(file, *at + kCurrencyCodeWidth);
}

std::optional<ExchangeRate> rate_at(std::span<const std::uint8_t> file, std::size_t at) {
    // Subtracting once `at` is known to lie within the file avoids the overflow that at + 8 could
    // have.
    if (at > file.size() || file.size() - at < kExchangeRateWidth) return std::nullopt;
    ExchangeRate rate;
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), rate.size(), rate.begin());
    return rate;
}

bool store_rate(std::vector<std::uint8_t>& file, const CurrencyCode& code,
                const ExchangeRate& rate) {
    if (const auto at = find_record(file, code)) {
        auto place = file.begin() + static_cast<std::ptrdiff_t>(*at + kCurrencyCodeWidth);
        if (std::equal(rate.begin(), rate.end(), place)) return false;
        std::copy(rate.begin(), rate.end(), place);
        return true;
    }
    // Appended behind the last whole record; a torn tail is dropped.
    file.resize(kRatesStart + rate_record_count(file) * kRateRecordSize, kBlank);
    // The resize has cut 30 bytes to 28, say, so the new code starts on a record boundary where
    // find_record will look.
    file.insert(file.end(), code.begin(), code.end());
    file.insert(file.end(), rate.begin(), rate.end());
    return true;
}

bool put_rate_at(std::vector<std::uint8_t>& file, std::size_t at, const ExchangeRate& rate) {
    if (file.size() < at + rate.size()) file.resize(at + rate.size(), kBlank);
    auto place = file.begin() + static_cast<std::ptrdiff_t>(at);
    if (std::equal(rate.begin(), rate.end(), place)) return false;
    std::copy(rate.begin(), rate.end(), place);
    return true;
}

std::vector<std::uint8_t> read_exchange_rates(dos::Files& files) {
    return files.read_file(kExchangeRatesPath).value_or({});
}

dos::Error update_exchange_rates(dos::Files& files,
                                 const std::function<bool(std::vector<std::uint8_t>&)>& change) {
    return files.update_file(kExchangeRatesPath, change);
}

}  // namespace gtd::formats
