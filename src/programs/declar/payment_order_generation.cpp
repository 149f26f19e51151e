/*
 * Makes payment orders from the amounts in box B of a declaration header, up to one for each of
 * its four lines. generate_orders drives the work: for a line with an amount it takes a number,
 * lets order_for_line fill the record, prints it, stores it and then writes its reference into the
 * matching line of box C. That sequence matters, since the record needs its number and the
 * reference may name only a stored order. The header is changed in memory only; storing it is left
 * to the caller.
 */
#include "programs/declar/payment_order_generation.hpp"

#include <algorithm>
#include <string>

#include "documents/document_counters.hpp"
#include "documents/document_texts.hpp"
#include "formats/declaration_counter.hpp"
#include "formats/declaration_file.hpp"
#include "formats/declaration_header.hpp"
#include "programs/declar/copies_window.hpp"
#include "programs/declar/payment_order_print.hpp"

namespace gtd::output {

namespace {

using formats::kHeader;

// The purposes of box B's four lines: customs procedures, duty, excise, VAT.
constexpr std::array<std::array<std::uint8_t, 26>, 4> kPurposes = {
    "Оплата таможенных процедур"_cp, "Оплата таможенной пошлины "_cp,
    "Оплата акциза             "_cp, "Оплата НДС                "_cp};
constexpr auto kPurposeLine2 = "согласно декларации N "_cp;
constexpr auto kPrepaid = "Предоплата"_cp;
// The marks are single bytes in the file's own character set, which is what split_at searches for.
constexpr std::uint8_t kAccountMark = "/"_cp[0];  // in "р/с"
constexpr std::uint8_t kBankMark = "Ф"_cp[0];     // in "МФО"
// Only this many characters of the name line go into the order; the line must be at least this
// wide, as first() requires.
constexpr std::size_t kPayerNameWidth = 30;
// "п/п N 00000 00/00/00": the order's number and date in box C.
constexpr auto kReference = "п/п N "_cp;
constexpr auto kNoPayments = " В графе B нет сумм: платежные поручения не составлены "_cp;
// Must match the number of entries in kPurposes, which is indexed by line number less one.
constexpr int kBoxBLines = 4;

// The payer's bank from box 9: its first name line, account and bank code (the first six
// characters of the nine).
constexpr formats::HeaderField kPayerBank = kHeader.box9_name.line(1);

std::vector<std::uint8_t> concat(ByteSpan a, ByteSpan b) {
    std::vector<std::uint8_t> out(a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Keeps the last two digits and a leading zero: 7 gives "07" and 123 gives "23".
std::array<std::uint8_t, 2> two_digits(unsigned v) {
    return {static_cast<std::uint8_t>('0' + v / 10 % 10), static_cast<std::uint8_t>('0' + v % 10)};
}

// dd/mm/yy of today.
std::vector<std::uint8_t> short_date(const dos::Date& d) {
    std::vector<std::uint8_t> out;
    for (auto part : {two_digits(d.day), two_digits(d.month), two_digits(d.year % 100)}) {
        // The slash goes before each part but the first, so the text is always eight characters
        // long.
        if (!out.empty()) out.push_back('/');
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace

// Separates a text around a three-letter abbreviation whose middle letter is the mark. In "Bank
// р/с 123" the slash is at position 6: the first 4 characters, "Bank", go before, and the text
// from position 9, "123", goes after. The blanks on both sides and the letters themselves are
// dropped. The first mark found decides; without one both parts stay empty.
SplitText split_at(ByteSpan text, std::uint8_t mark, std::size_t count) {
    SplitText split;
    auto at = std::find(text.begin(), text.end(), mark);
    if (at == text.end()) return split;
    const std::size_t p = static_cast<std::size_t>(at - text.begin());
    // With fewer than two characters ahead of the mark the subtraction would wrap around, so the
    // part before stays empty.
    if (p >= 2)
        split.before.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(p - 2));
    // Text that ends with the abbreviation, or right after its blank, has no part after; the test
    // keeps subspan within range.
    if (p + 3 < text.size()) {
        auto from = text.subspan(p + 3);
        split.after.assign(from.begin(), from.begin() + std::min(count, from.size()));
    }
    return split;
}

OrderRecord order_for_line(const formats::HeaderRecord& header, int k, std::uint16_t number,
                           const dos::Date& today) {
    OrderRecord order = new_order(number, today);
    const auto line = formats::box_b_line(k);
    formats::put_field(order, kOrder.receipt_date, kPrepaid);
    formats::put_field(order, kOrder.purpose.line(1), kPurposes[static_cast<std::size_t>(k - 1)]);
    formats::put_field(
        order, kOrder.purpose.line(2),
        concat(kPurposeLine2, formats::field_bytes(header, kHeader.declaration_number)));

    formats::put_field(order, kOrder.payer_bank, formats::field_bytes(header, kPayerBank));
    formats::put_field(order, kOrder.payer_bank_code,
                       formats::field_bytes(header, kHeader.box9_bank_code));
    formats::put_field(order, kOrder.payer_account,
                       formats::field_bytes(header, kHeader.box9_account));

    // One field of the line holds both the recipient's name and the account, parted by "р/с"; the
    // line's second field holds the bank and its code in the same way, parted by "МФО".
    const auto recipient = split_at(formats::field_bytes(header, line.account), kAccountMark,
                                    kOrder.recipient_account.width);
    formats::put_field(order, kOrder.recipient, recipient.before);
    formats::put_field(order, kOrder.recipient_account, recipient.after);
    const auto bank = split_at(formats::field_bytes(header, line.second_line), kBankMark,
                               kOrder.recipient_bank_code.width);
    formats::put_field(order, kOrder.recipient_bank, bank.before);
    formats::put_field(order, kOrder.recipient_bank_code, bank.after);

    // The payer is the sender of box 2 when it has a code, else the recipient of box 8.
    const bool sender = formats::field_bytes(header, kHeader.box2_code)[0] != ' ';
    // Code and name are chosen by the same test, so they cannot come from different boxes. The
    // first character of the code in box 2 decides.
    const auto code = sender ? kHeader.box2_code : kHeader.box8_code;
    const auto name = (sender ? kHeader.box2_name : kHeader.box8_name).line(1);
    formats::put_field(order, kOrder.payer_code, formats::field_bytes(header, code));
    formats::put_field(order, kOrder.payer,
                       formats::field_bytes(header, name).first(kPayerNameWidth));
    formats::put_field(order, kOrder.amount, formats::field_bytes(header, line.amount));
    return order;
}

// Returns how many orders were stored and entered in box C, which can be fewer than the filled
// lines. It is 0 when box B has no amounts or no copies are asked for; in both cases no order
// number has been taken.
int generate_orders(Host& host, formats::HeaderRecord& header) {
    bool any = false;
    for (int k = 1; k <= kBoxBLines; ++k)
        any = any || !formats::field_is_blank(header, formats::box_b_line(k).amount);
    if (!any) {
        host.message(kNoPayments);
        return 0;
    }
    const std::uint8_t copies = ask_copies(host);
    if (copies == 0) return 0;
    // Read once, so all orders of a run carry the same date even if midnight passes between them.
    const dos::Date today = host.dos().clock().date();
    // The spooler files the orders with their declaration.
    const auto declaration = static_cast<std::uint16_t>(
        formats::parse_number_digits(formats::field_bytes(header, kHeader.declaration_number))
            .value_or(0));
    int made = 0;
    for (int k = 1; k <= kBoxBLines; ++k) {
        if (formats::field_is_blank(header, formats::box_b_line(k).amount)) continue;
        auto number = take_order_number(host);
        if (!number.ok()) {
            host.message(text::counter_error);
            // Ends the run, but the orders already made stay stored and counted.
            break;
        }
        OrderRecord order = order_for_line(header, k, number.value, today);
        // A refused copy has been said; the orders after it would be refused alike. An order
        // the operator chose not to print (the printer declined) is still saved and referred
        // to, and can be printed later.
        if (print_order(host, order, copies, declaration) == Printed::refused) break;
        if (save_order(host.dos().files, number.value, order) != dos::error::none) {
            host.message(text::write_error);
            // Only this order is given up: its box C line stays as it was and the next line is
            // still tried.
            continue;
        }
        // Box C refers only to an order that is stored.
        const auto c = formats::box_c_line(k);
        auto reference = concat(kReference, formats::number_digits(number.value));
        reference.push_back(' ');
        const auto date = short_date(today);
        reference.insert(reference.end(), date.begin(), date.end());
        // The number and date fields of box C are written as one stretch, which relies on the date
        // following the number directly in the header. It is blanked first so that nothing of a
        // longer earlier entry remains, and a reference too long for it is cut off.
        auto place = std::span(header).subspan(c.number.offset, c.number.width + c.date.width);
        std::fill(place.begin(), place.end(), std::uint8_t{' '});
        std::copy_n(reference.begin(), std::min(reference.size(), place.size()), place.begin());
        ++made;
    }
    return made;
}

}  // namespace gtd::output
