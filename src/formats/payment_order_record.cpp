#include "formats/payment_order_record.hpp"

#include <algorithm>

#include "formats/declaration_counter.hpp"
#include "formats/declaration_file.hpp"
#include "formats/document_store.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::output {

namespace {

// Twelve cells of eight characters, blank-padded.
constexpr auto kMonthNames =
    "января  февраля марта   апреля  мая     июня    июля    августа сентябряоктября ноября  декабря "_cp;
constexpr std::size_t kMonthCell = 8;
static_assert(kMonthNames.size() == 12 * kMonthCell);

void append_number(std::vector<std::uint8_t>& out, unsigned value) {
    std::array<std::uint8_t, 5> digits{};
    std::size_t n = 0;
    do {
        digits[n++] = static_cast<std::uint8_t>('0' + value % 10);
        value /= 10;
    } while (value != 0 && n < digits.size());
    while (n > 0) out.push_back(digits[--n]);
}

}  // namespace

std::array<std::uint8_t, 16> date_in_words(const dos::Date& date) {
    std::vector<std::uint8_t> text;
    append_number(text, date.day);
    text.push_back(' ');
    const std::size_t month = std::clamp<std::size_t>(date.month, 1, 12) - 1;
    auto cell = std::span(kMonthNames).subspan(month * kMonthCell, kMonthCell);
    auto name_end = std::find(cell.begin(), cell.end(), std::uint8_t{' '});
    text.insert(text.end(), cell.begin(), name_end);
    text.push_back(' ');
    append_number(text, date.year);
    std::array<std::uint8_t, 16> out;
    out.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), out.size()), out.begin());
    return out;
}

OrderRecord new_order(std::uint16_t number, const dos::Date& today) {
    OrderRecord order;
    formats::blank_record(order);
    formats::put_field(order, kOrder.number, formats::number_digits(number));
    formats::put_field(order, kOrder.date_in_words, date_in_words(today));
    return order;
}

std::uint16_t order_number(const OrderRecord& order) {
    auto value = formats::parse_number_digits(formats::field_bytes(order, kOrder.number));
    return value && *value <= 0xFFFF ? static_cast<std::uint16_t>(*value) : 0;
}

std::optional<OrderRecord> load_order(dos::Files& files, std::uint16_t number) {
    auto plain = load_document(files, document_path(number, kOrderExtension), kOrderSize);
    if (!plain) return std::nullopt;
    OrderRecord order;
    std::copy_n(plain->begin(), kOrderSize, order.begin());
    return order;
}

dos::Error save_order(dos::Files& files, std::uint16_t number, const OrderRecord& order) {
    return save_document(files, document_path(number, kOrderExtension), order);
}

}  // namespace gtd::output
