/*
 * Reacts to the operator leaving a payment field and keeps the calculated figures in step with
 * what was typed. payment_field_left is the entry: it first looks up or learns a rate, or pads the
 * weights, and then recalculates, because the calculation reads the header and items those steps
 * have just changed. The helpers share one Ctx of references, so they work directly on the
 * caller's declaration. PaymentRules come from payment_rules and are passed in by the caller, so a
 * changed declaration type or setting takes effect only once they are gathered again.
 */
#include "programs/declar/payment_editing.hpp"

#include <algorithm>

#include "customs/payment_arithmetic.hpp"
#include "formats/exchange_rates.hpp"

namespace gtd::editor {

namespace {

using formats::kGoodsItem;
using formats::kHeader;

inline constexpr auto kDollarCode = "001"_cp;
// A rate is eight characters, left-aligned and filled with blanks, so the national currency's rate
// is "1" and seven blanks.
inline constexpr formats::ExchangeRate kNationalRate{'1', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// Texts of different length are unequal, since both ends are given to std::equal; a blank-padded
// text therefore does not match its shorter form.
bool equals(ByteSpan a, ByteSpan b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Returns a copy, so the code stays valid while header fields are rewritten. The field must be at
// least as wide as a CurrencyCode.
formats::CurrencyCode code_of(const formats::HeaderRecord& header, formats::HeaderField f) {
    formats::CurrencyCode code;
    const auto text = formats::field_bytes(header, f);
    std::copy_n(text.begin(), code.size(), code.begin());
    return code;
}
// Holds references only, so it must not outlive the payment_field_left call that builds it.
struct Ctx {
    Host& host;
    formats::DeclarationModel& d;
    const PaymentRules& rules;
    const std::array<std::uint8_t, 3>& national;
};

formats::ExchangeRate rate_of(const formats::HeaderRecord& header, formats::HeaderField f) {
    formats::ExchangeRate rate;
    const auto text = formats::field_bytes(header, f);
    std::copy_n(text.begin(), rate.size(), rate.begin());
    return rate;
}

// The rate of a currency code as the file of rates knows it: "1" for the national currency,
// blank when the code is not there. Nothing happens for a blank code.
void look_up_rate(Ctx& c, formats::HeaderField code_field, formats::HeaderField rate_field) {
    auto& header = c.d.header;
    if (formats::field_is_blank(header, code_field)) return;
    const auto code = code_of(header, code_field);
    // When the marks show the rate field as not used, it keeps its content and the file of rates
    // is not read.
    if (!c.rules.marks.used(rate_field)) return;
    // The national currency is settled before the file is read, so its rate is "1" whatever the
    // file holds for that code.
    if (equals(code, c.national)) {
        formats::put_field(header, rate_field, kNationalRate);
        return;
    }
    // The file is read afresh at each lookup, so a rate learnt a moment ago under another field is
    // found.
    const auto rates = formats::read_exchange_rates(c.host.dos().files);
    if (const auto rate = formats::find_rate(rates, code))
        formats::put_field(header, rate_field, *rate);
    else
        formats::blank_field(header, rate_field);
}

// A typed rate learnt under its currency code; 0 or the DOS error. A rate that cannot be
// learnt costs nothing of the declaration: it is typed again another time.
dos::Error store_rate(Ctx& c, formats::HeaderField code_field, formats::HeaderField rate_field) {
    const auto& header = c.d.header;
    if (formats::field_is_blank(header, code_field) || formats::field_is_blank(header, rate_field))
        return dos::error::none;
    const auto code = code_of(header, code_field);
    const auto rate = rate_of(header, rate_field);
    return formats::update_exchange_rates(
        c.host.dos().files,
        [&](std::vector<std::uint8_t>& rates) { return formats::store_rate(rates, code, rate); });
}

// The US dollar's or the ECU's rate written at its place in the file.
dos::Error store_rate_at(Ctx& c, formats::HeaderField rate_field, std::size_t at) {
    // No currency code is needed here: the position alone says whose rate it is, so only a blank
    // rate is skipped.
    const auto& header = c.d.header;
    if (formats::field_is_blank(header, rate_field)) return dos::error::none;
    const auto rate = rate_of(header, rate_field);
    return formats::update_exchange_rates(
        c.host.dos().files,
        [&](std::vector<std::uint8_t>& rates) { return formats::put_rate_at(rates, at, rate); });
}

// Learns the contract rate, then carries it to the other rates of the same currency. With code 001
// in box 22, a typed rate also becomes the dollar rate of box 23. A failed learning does not stop
// the copying; its error is handed back at the end.
dos::Error contract_rate_left(Ctx& c) {
    const auto learnt = store_rate(c, kHeader.box22_currency_code, kHeader.box23_contract_rate);
    auto& header = c.d.header;
    // The comparisons and the copied rate read this snapshot, so writing into the header cannot
    // change the source halfway.
    const formats::HeaderRecord before = header;
    const auto rate = formats::field_bytes(before, kHeader.box23_contract_rate);
    if (equals(formats::field_bytes(before, kHeader.box22_currency_code), kDollarCode))
        formats::put_field(header, kHeader.box23_dollar_rate, rate);
    if (equals(formats::field_bytes(before, kHeader.costs_currency_letters),
               formats::field_bytes(before, kHeader.box22_currency_letters)))
        formats::put_field(header, kHeader.costs_rate, rate);
    return learnt;
}

}  // namespace

PaymentRules payment_rules(Host& host, const formats::DeclarationModel& d, const FormMarks& marks,
                           const std::array<std::uint8_t, 7>& vat_rate) {
    PaymentRules rules;
    rules.flags = PaymentFlags{d.type.duty, d.type.excise, d.type.vat};
    rules.vat_rate = vat_rate;
    // Only the answer 1 switches a rule on; whatever else setting_is_yes returns leaves it off.
    rules.fee_shares = host.setting_is_yes(kFeeSharesSetting) == 1;
    rules.class8_without_invoice = host.setting_is_yes(kClass8Setting) == 1;
    rules.marks = PaymentMarks(marks);
    return rules;
}

// Works on a list of all items and writes the results back. Does nothing without a current item or
// without any items. current_item counts from 1 and must not exceed the number of items, as it
// indexes the list directly.
void recalculate_declaration(formats::DeclarationModel& d, const PaymentRules& rules) {
    if (d.current_item == 0 || d.items.count() == 0) return;
    auto items = d.all_items();
    recalculate_payments(rules, {d.header, items, std::size_t{d.current_item} - 1u});
    // Item numbers start at 1 and list positions at 0: of three items, item 3 comes from items[2].
    for (std::uint16_t k = 1; k <= items.size(); ++k) d.items.store(k, items[k - 1u]);
    // The work record is refreshed from the result; otherwise it would still show the figures from
    // before the calculation.
    d.work_item = items[d.current_item - 1u];
}

// Changes the work record only; the item's stored block is not written here.
void recalculate_current_item(formats::DeclarationModel& d, const PaymentRules& rules) {
    if (d.current_item == 0) return;
    recalculate_item_payments(rules, d.header, d.work_item);
}

dos::Error payment_field_left(Host& host, formats::DeclarationModel& d, const PaymentRules& rules,
                              const std::array<std::uint8_t, 3>& national_currency,
                              LeaveAction action) {
    Ctx c{host, d, rules, national_currency};
    dos::Error learnt = dos::error::none;
    switch (action) {
        case LeaveAction::contract_currency:
            look_up_rate(c, kHeader.box22_currency_code, kHeader.box23_contract_rate);
            break;
        case LeaveAction::contract_rate:
            learnt = contract_rate_left(c);
            break;
        case LeaveAction::costs_currency:
            look_up_rate(c, kHeader.costs_currency_code, kHeader.costs_rate);
            break;
        case LeaveAction::costs_rate:
            learnt = store_rate(c, kHeader.costs_currency_code, kHeader.costs_rate);
            break;
        case LeaveAction::dollar_rate:
            learnt = store_rate_at(c, kHeader.box23_dollar_rate, formats::kDollarRateAt);
            break;
        case LeaveAction::ecu_rate:
            learnt = store_rate_at(c, kHeader.ecu_rate, formats::kEcuRateAt);
            break;
        case LeaveAction::weight:
            // Both weights are padded, whichever of the two was left.
            payments::pad_weight_decimals(
                formats::field_bytes(d.work_item, kGoodsItem.box35_gross_weight));
            payments::pad_weight_decimals(
                formats::field_bytes(d.work_item, kGoodsItem.box38_net_weight));
            break;
        case LeaveAction::item_payments:
            // Returns before the full calculation below, so leaving a payment field of box 47
            // recalculates this item alone.
            recalculate_current_item(d, rules);
            return learnt;
        default:
            break;
    }
    // Reached by every action except item_payments, including those that only need the
    // recalculation, and also when a rate could not be learnt.
    recalculate_declaration(d, rules);
    return learnt;
}

}  // namespace gtd::editor
