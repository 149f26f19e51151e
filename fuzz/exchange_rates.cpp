// Exchange rate files as read from disk: any bytes are looked up and stored into without
// reading outside them, and a stored rate is found again under its code.
#include <cstdint>
#include <vector>

#include "formats/exchange_rates.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    const CurrencyCode code{'0', '0', '7'};
    const ExchangeRate rate{'1', '.', '2', '5', ' ', ' ', ' ', ' '};
    (void)rate_at(file, kEcuRateAt);
    store_rate(file, code, rate);
    const auto found = find_rate(file, code);
    if (!found || *found != rate) __builtin_trap();
    put_rate_at(file, kDollarRateAt, rate);
    if (rate_at(file, kDollarRateAt) != rate) __builtin_trap();
    return 0;
}
