/*
 * Keeps rates and payments in step with the form. payment_field_left first settles what belongs to
 * the field just left: it fetches the rate for a currency code, stores a typed rate in the file of
 * rates, or pads the weights. Then it recalculates the whole declaration, or only the current
 * goods item after a payment field. The rules are gathered anew for each calculation, and the
 * results of a full one go back both to the stored items and to the work item.
 */
#include "editor/payment_editing.hpp"

#include <algorithm>

#include "editor/payment_arithmetic.hpp"
#include "formats/exchange_rates.hpp"

namespace gtd::editor {

namespace {

using formats::kGoodsItem;
using formats::kHeader;

inline constexpr auto kDollarCode = "001"_cp;
inline constexpr formats::ExchangeRate kNationalRate{'1', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// Both ends are given, so texts of different length are unequal instead of being read past the
// shorter one.
bool equals(ByteSpan a, ByteSpan b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

formats::CurrencyCode code_of(const formats::HeaderRecord& header, formats::HeaderField f) {
    formats::CurrencyCode code;
    const auto text = formats::field_bytes(header, f);
    // The field must be at least as wide as the code, since the count comes from the code's size.
    // The result is a copy and stays unchanged when the header is edited.
    std::copy_n(text.begin(), code.size(), code.begin());
    return code;
}
formats::ExchangeRate rate_of(const formats::HeaderRecord& header, formats::HeaderField f) {
    formats::ExchangeRate rate;
    const auto text = formats::field_bytes(header, f);
    std::copy_n(text.begin(), rate.size(), rate.begin());
    return rate;
}

// The rate of a currency code as the file of rates knows it: "1" for the national currency,
// blank when the code is not there. Nothing happens for a blank code.
void look_up_rate(FormEditor& editor, formats::HeaderField code_field,
                  formats::HeaderField rate_field) {
    auto& session = editor.session;
    auto& header = session.header;
    if (formats::field_is_blank(header, code_field)) return;
    const auto code = code_of(header, code_field);
    // When the marks do not count the rate field as used, it is left untouched and the file is not
    // read.
    if (!payment_rules(editor).marks.used(rate_field)) return;
    if (equals(code, session.national_currency_code)) {
        formats::put_field(header, rate_field, kNationalRate);
        return;
    }
    const auto rates = formats::read_exchange_rates(editor.host.dos().files);
    // A code that is not found clears the field, so that the rate of the previous currency cannot
    // stay beside the new code.
    if (const auto rate = formats::find_rate(rates, code))
        formats::put_field(header, rate_field, *rate);
    else
        formats::blank_field(header, rate_field);
}

void save_rates(FormEditor& editor, std::vector<std::uint8_t>& rates, bool changed) {
    // A rate that cannot be learnt costs nothing of the declaration: it is typed again.
    if (changed) formats::write_exchange_rates(editor.host.dos().files, rates);
}

// A typed rate learnt under its currency code.
void store_rate(FormEditor& editor, formats::HeaderField code_field,
                formats::HeaderField rate_field) {
    const auto& header = editor.session.header;
    // A rate needs its code as the key to be stored under, and a blank rate must not replace one
    // already learnt.
    if (formats::field_is_blank(header, code_field) || formats::field_is_blank(header, rate_field))
        return;
    auto rates = formats::read_exchange_rates(editor.host.dos().files);
    const bool changed =
        formats::store_rate(rates, code_of(header, code_field), rate_of(header, rate_field));
    save_rates(editor, rates, changed);
}

// The US dollar's or the ECU's rate written at its place in the file.
void store_rate_at(FormEditor& editor, formats::HeaderField rate_field, std::size_t at) {
    const auto& header = editor.session.header;
    if (formats::field_is_blank(header, rate_field)) return;
    // The file is read, changed in memory and written back within one call, so no rates are held
    // between fields.
    auto rates = formats::read_exchange_rates(editor.host.dos().files);
    const bool changed = formats::put_rate_at(rates, at, rate_of(header, rate_field));
    save_rates(editor, rates, changed);
}

void contract_rate_left(FormEditor& editor) {
    store_rate(editor, kHeader.box22_currency_code, kHeader.box23_contract_rate);
    auto& header = editor.session.header;
    // The comparisons and the rate come from this snapshot, so put_field never copies out of the
    // record it is changing.
    const formats::HeaderRecord before = header;
    const auto rate = formats::field_bytes(before, kHeader.box23_contract_rate);
    // A contract in dollars has one rate for both fields, so the dollar rate follows the contract
    // rate, even when that was blanked.
    if (equals(formats::field_bytes(before, kHeader.box22_currency_code), kDollarCode))
        formats::put_field(header, kHeader.box23_dollar_rate, rate);
    // The costs are matched by the currency's letters, not by its code.
    if (equals(formats::field_bytes(before, kHeader.costs_currency_letters),
               formats::field_bytes(before, kHeader.box22_currency_letters)))
        formats::put_field(header, kHeader.costs_rate, rate);
}

}  // namespace

PaymentRules payment_rules(FormEditor& editor) {
    PaymentRules rules;
    rules.flags = PaymentFlags{editor.type.duty, editor.type.excise, editor.type.vat};
    rules.vat_rate = editor.vat_rate;
    // Only a result of exactly 1 switches an option on; any other answer leaves it off.
    rules.fee_shares = editor.host.setting_is_yes(kFeeSharesSetting) == 1;
    rules.class8_without_invoice = editor.host.setting_is_yes(kClass8Setting) == 1;
    rules.marks = PaymentMarks(editor.marks);
    return rules;
}

void recalculate_declaration(FormEditor& editor) {
    auto& session = editor.session;
    // Items are numbered from 1 and 0 means none is open. Without this test the index below,
    // current_item - 1, would wrap around.
    if (session.current_item == 0 || session.items.count() == 0) return;
    auto items = session.all_items();
    const PaymentRules rules = payment_rules(editor);
    recalculate_payments(rules, {session.header, items, std::size_t{session.current_item} - 1u});
    // Item k goes back from index k - 1: with three items, indexes 0 to 2 are stored as numbers 1
    // to 3.
    for (std::uint16_t k = 1; k <= items.size(); ++k) session.items.store(k, items[k - 1u]);
    // The work item is a separate copy, so it must be refreshed or the form would keep the old
    // amounts. current_item must not exceed the number of items.
    session.work_item = items[session.current_item - 1u];
}

void recalculate_current_item(FormEditor& editor) {
    if (editor.session.current_item == 0) return;
    // The work item is calculated in place, and nothing is written to session.items here.
    recalculate_item_payments(payment_rules(editor), editor.session.header,
                              editor.session.work_item);
}

void payment_field_left(FormEditor& editor, LeaveAction action) {
    // Rates and weights are settled before the calculation at the end, which then works with the
    // new values.
    switch (action) {
        case LeaveAction::contract_currency:
            look_up_rate(editor, kHeader.box22_currency_code, kHeader.box23_contract_rate);
            break;
        case LeaveAction::contract_rate:
            contract_rate_left(editor);
            break;
        case LeaveAction::costs_currency:
            look_up_rate(editor, kHeader.costs_currency_code, kHeader.costs_rate);
            break;
        case LeaveAction::costs_rate:
            store_rate(editor, kHeader.costs_currency_code, kHeader.costs_rate);
            break;
        case LeaveAction::dollar_rate:
            store_rate_at(editor, kHeader.box23_dollar_rate, formats::kDollarRateAt);
            break;
        case LeaveAction::ecu_rate:
            store_rate_at(editor, kHeader.ecu_rate, formats::kEcuRateAt);
            break;
        case LeaveAction::weight:
            // Both weights are padded whichever of them was left.
            payments::pad_weight_decimals(
                formats::field_bytes(editor.session.work_item, kGoodsItem.box35_gross_weight));
            payments::pad_weight_decimals(
                formats::field_bytes(editor.session.work_item, kGoodsItem.box38_net_weight));
            break;
        case LeaveAction::item_payments:
            recalculate_current_item(editor);
            // Returns instead of breaking, so the full calculation does not run after a payment
            // field and the other items stay as they are.
            return;
        default:
            break;
    }
    recalculate_declaration(editor);
}

}  // namespace gtd::editor
