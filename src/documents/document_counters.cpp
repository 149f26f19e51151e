/*
 * Hands out order and invoice numbers from one counter file, passing over numbers whose document
 * is still on disk. Both functions go through advance_counter and differ in how they fill up a
 * short file and in what they store: the order counter keeps the last number given, the invoice
 * counter the next one to try. Numbers run from 1 to kLastDeclarationNumber and then start again
 * at 1.
 */
#include "documents/document_counters.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "formats/declaration_counter.hpp"
#include "formats/declaration_file.hpp"
#include "formats/document_store.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::output {

namespace {

constexpr std::size_t kOrderCounterAt = 5;
constexpr std::size_t kInvoiceCounterAt = 15;
// Four counters of five digits, each at 1; the invoice counter is the last, bytes 15 to 19.
constexpr auto kCounterDefaults = "00001000010000100001"_cp;

std::uint16_t after(std::uint32_t number) {
    return number >= formats::kLastDeclarationNumber ? 1 : static_cast<std::uint16_t>(number + 1);
}

// From `number` on, the first one whose document file is not on disk.
std::optional<std::uint16_t> first_unused(const dos::Files& files, std::uint32_t number,
                                          std::string_view extension) {
    // Zero, which is also what digits_at makes of unreadable digits, and numbers past the last
    // start the search at 1.
    std::uint16_t n = number == 0 || number > formats::kLastDeclarationNumber
                          ? 1
                          : static_cast<std::uint16_t>(number);
    // One full round at most, so the search ends even when each number is taken.
    for (std::uint32_t tried = 0; tried < formats::kLastDeclarationNumber; ++tried, n = after(n))
        if (!files.exists(document_path(n, extension))) return n;
    return std::nullopt;
}

// The bytes must already reach past the counter, which is why `prepare` runs before this.
std::uint32_t digits_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    auto text = std::span(bytes).subspan(at, formats::kCounterDigits);
    return formats::parse_number_digits(text).value_or(0);
}

void put_digits(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t number) {
    auto digits = formats::number_digits(number);
    std::copy(digits.begin(), digits.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Takes a number under the host's exclusive bracket and the counter file's lock: `prepare`
// brings the file's bytes into shape, `take` gives the number handed out and the value stored
// at `at`.
template <typename Prepare, typename Take>
dos::Result<std::uint16_t> advance_counter(Host& host, std::size_t at, Prepare prepare, Take take) {
    using R = dos::Result<std::uint16_t>;
    dos::Files& files = host.dos().files;
    std::optional<std::uint16_t> handed_out;
    host.begin_exclusive();
    const auto written =
        files.update_file(formats::kCounterPath, [&](std::vector<std::uint8_t>& bytes) {
            prepare(bytes);
            auto taken = take(files, digits_at(bytes, at));
            if (!taken) return false;
            put_digits(bytes, at, taken->second);
            handed_out = taken->first;
            return true;
        });
    host.end_exclusive();
    // Tested first because handed_out may be set although the file was not written; giving out
    // that number could give it out twice.
    if (written != dos::error::none) return R::failure(written);
    // No free number was found: `take` gave nothing and handed_out stayed empty.
    if (!handed_out) return R::failure(dos::error::file_not_found);
    return R{*handed_out};
}

using Taken = std::optional<std::pair<std::uint16_t, std::uint16_t>>;

}  // namespace

dos::Result<std::uint16_t> take_order_number(Host& host) {
    return advance_counter(
        host, kOrderCounterAt,
        [](std::vector<std::uint8_t>& bytes) {
            // An empty file becomes ten zeros, so the last number reads as 0 and the search begins
            // at 1.
            if (bytes.size() < kOrderCounterAt + formats::kCounterDigits)
                bytes.resize(kOrderCounterAt + formats::kCounterDigits, '0');
        },
        [](const dos::Files& files, std::uint32_t last) -> Taken {
            // If 41 is stored and order 42 is on disk, 43 is handed out and stored.
            auto number = first_unused(files, after(last), kOrderExtension);
            if (!number) return std::nullopt;
            return std::pair{*number, *number};
        });
}

dos::Result<std::uint16_t> take_invoice_number(Host& host) {
    return advance_counter(
        host, kInvoiceCounterAt,
        [](std::vector<std::uint8_t>& bytes) {
            if (bytes.size() < kCounterDefaults.size())
                bytes.insert(bytes.end(), kCounterDefaults.begin() + bytes.size(),
                             kCounterDefaults.end());
        },
        [](const dos::Files& files, std::uint32_t next) -> Taken {
            auto number = first_unused(files, next, kInvoiceExtension);
            if (!number) return std::nullopt;
            // Handing out 41 stores 42; handing out the last number stores 1.
            return std::pair{*number, after(*number)};
        });
}

}  // namespace gtd::output
