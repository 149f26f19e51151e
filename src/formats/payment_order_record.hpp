#pragma once
// The payment order record: 529 bytes of blank-padded code page 866 text, stored scrambled
// as doc\NNNNN.imp.
#include <array>
#include <cstdint>
#include <optional>

#include "formats/declaration_record.hpp"
#include "platform/dos/clock.hpp"
#include "platform/dos/files.hpp"

namespace gtd::output {

inline constexpr std::size_t kOrderSize = 529;
using OrderRecord = std::array<std::uint8_t, kOrderSize>;
using OrderField = formats::Field<kOrderSize>;

struct OrderLayout {
    using F = OrderField;
    using E = formats::Encoding;
    F number{0, 5, "", E::digits};
    F date_in_words{5, 16, "", E::text};
    F payer{21, 30, "", E::text};
    F payer_code{51, 8, "", E::digits};
    F payer_account{59, 12, "", E::digits};
    F payer_bank{71, 40, "", E::text};
    F payer_bank_code{111, 6, "", E::digits};
    F recipient{117, 32, "", E::text};
    F recipient_code{149, 8, "", E::digits};
    F recipient_account{157, 12, "", E::digits};
    F recipient_bank{169, 40, "", E::text};
    F recipient_bank_code{209, 6, "", E::digits};
    F amount{215, 18, "", E::amount};
    F receipt_date{233, 15, "", E::text};
    F unused_1{248, 1, "", E::reserved};
    F purpose{249, 180, "", E::text, 3};
    F unused_2{429, 1, "", E::reserved};
    F amount_in_words{430, 99, "", E::text};

    constexpr std::array<F, 18> all() const {
        return {number,         date_in_words,     payer,           payer_code,
                payer_account,  payer_bank,        payer_bank_code, recipient,
                recipient_code, recipient_account, recipient_bank,  recipient_bank_code,
                amount,         receipt_date,      unused_1,        purpose,
                unused_2,       amount_in_words};
    }
};
inline constexpr OrderLayout kOrder{};
static_assert(formats::fields_tile(kOrder.all()), "order fields must cover 529 bytes");

// "5 января 1996": the day without a leading zero, the month's name and the year, single
// spaced, blank-padded to the 16 places of the date field.
std::array<std::uint8_t, 16> date_in_words(const dos::Date& date);

// A new order: every field blank but its number and today's date in words.
OrderRecord new_order(std::uint16_t number, const dos::Date& today);

// The order's number as its five digits give it; 0 when they are not five digits.
std::uint16_t order_number(const OrderRecord& order);

// doc\NNNNN.imp read; nullopt when it cannot be. A short file reads blank-padded.
std::optional<OrderRecord> load_order(dos::Files& files, std::uint16_t number);
// The order stored under its number. 0 or the DOS error (the stored order is then unchanged).
dos::Error save_order(dos::Files& files, std::uint16_t number, const OrderRecord& order);

}  // namespace gtd::output
