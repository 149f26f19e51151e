// The value boxes: the box 22/23 totals, additional costs and adjustment, the total invoice
// value, box 12, and per goods item the transport share, the invoice value in national
// currency and boxes 45 and 46.
#include <algorithm>

#include "customs/payment_steps.hpp"

namespace gtd::editor::payments {

namespace {

constexpr std::uint64_t kStatisticalUnit = 1000;
constexpr std::uint8_t kDutyFromClass = 6;
inline constexpr auto kImportDuty = "20"_cp, kExportDuty = "40"_cp;

// The base of the procedures fee, set from box 12 or, on a form without box 12, from the total
// invoice value.
const auto kFeeBase = formats::payment_line_parts(kHeader.box47a_line1).base;

// The item's gross weight in grams, as text for the arithmetic.
Number gross_grams(const formats::GoodsItemRecord& item) {
    return integer_text(grams(formats::field_bytes(item, kGoodsItem.box35_gross_weight)));
}

// value x the item's gross grams / the gross total in grams.
Number weight_share(ByteSpan value, const formats::GoodsItemRecord& item,
                    const formats::HeaderRecord& header) {
    // Multiplying before dividing keeps the fraction for the last step. Both weights are in grams,
    // so the unit cancels: a value of 1000 for an item of 2000 out of 8000 grams gives 250.
    const Number product = multiply(value, gross_grams(item));
    return divide(product, formats::field_bytes(header, kHeader.gross_weight_total));
}

}  // namespace

// Splits the sign from the amount, since callers choose between add and subtract by it: "-150"
// gives 150 and true. Only a "-" in the first byte counts, which is where header_totals writes it.
Adjustment adjustment_of(const formats::HeaderRecord& header) {
    const auto text = formats::field_bytes(header, kHeader.adjustment_national);
    if (!text.empty() && text[0] == kMinus) return {number(text.subspan(1)), true};
    return {number(text), false};
}

bool adjustment_starred(const formats::HeaderRecord& header) {
    const auto text = formats::field_bytes(header, kHeader.cif_daf_adjustment);
    return std::find(text.begin(), text.end(), kStar) != text.end();
}

ByteSpan duty_code(const formats::HeaderRecord& header) {
    return header[kHeader.type_class.offset] >= kDutyFromClass ? ByteSpan(kImportDuty)
                                                               : ByteSpan(kExportDuty);
}

// Fills the header fields that the item steps later divide among the goods items. Each result is
// read back from the record before further use, so a value the marks reserve for the operator
// enters the later sums in place of the calculated one.
void header_totals(Run& run) {
    auto h = run.head();
    h.clear(kHeader.box6_packages);
    h.clear(kHeader.box22_contract_value);
    // Weights are summed as whole grams, and the totals are stored in grams too, the unit
    // weight_share divides by.
    std::uint64_t packages = 0, gross = 0, net = 0;
    Number contract = number({});
    for (const auto& item : run.items) {
        packages += integer_part(formats::field_bytes(item, kGoodsItem.box31_packages));
        contract = add(contract, formats::field_bytes(item, kGoodsItem.box42_invoice_value));
        gross += grams(formats::field_bytes(item, kGoodsItem.box35_gross_weight));
        net += grams(formats::field_bytes(item, kGoodsItem.box38_net_weight));
    }
    h.put(kHeader.box6_packages, integer_text(packages));
    h.put(kHeader.box22_contract_value, contract);
    h.put(kHeader.gross_weight_total, integer_text(gross));
    h.put(kHeader.net_weight_total, integer_text(net));

    const auto costs_rate = h.text(kHeader.costs_rate);
    h.put(kHeader.additional_costs_national,
          rate_times(costs_rate, h.text(kHeader.transport_insurance)));
    // A negative adjustment is typed with "-" in front and written so.
    auto typed = h.text(kHeader.cif_daf_adjustment);
    const bool negative = !typed.empty() && typed[0] == kMinus;
    if (negative) typed = typed.subspan(1);
    Number adjustment = rate_times(costs_rate, typed);
    // A blank product gets no sign, so the field does not end up holding a lone "-".
    if (negative && !is_blank(adjustment)) {
        // The sign takes byte 0 and the digits follow from byte 1, one byte fewer than the field
        // holds at most: the digits 150 become "-150".
        const auto digits = digits_of(adjustment);
        Number signed_value = number({});
        signed_value[0] = kMinus;
        std::copy_n(digits.begin(), std::min(digits.size(), signed_value.size() - 1),
                    signed_value.begin() + 1);
        adjustment = signed_value;
    }
    h.put(kHeader.adjustment_national, adjustment);

    if (h.computed(kHeader.box22_invoice_total)) {
        // Without a contract value the total stays empty, and the additional costs alone do not
        // make one.
        Number total = number({});
        if (!is_blank(h.text(kHeader.box22_contract_value)))
            total = add(rate_times(h.text(kHeader.box23_contract_rate),
                                   h.text(kHeader.box22_contract_value)),
                        h.text(kHeader.additional_costs_national));
        h.put(kHeader.box22_invoice_total, total);
        // When the marks do not use box 12, the fee base is taken from the invoice total here.
        if (!run.rules.marks.used(kHeader.box12_customs_value))
            h.put(kFeeBase, h.text(kHeader.box22_invoice_total));
    }
    // Comes last because it reads both the adjustment and the invoice total written above.
    customs_value_box12(run);
}

// Applies the adjustment to the invoice total: 5000 with "-300" gives 4700, while a star leaves
// 5000. If box 12 is not left to the calculation, the fee base is not touched here either.
void customs_value_box12(Run& run) {
    auto h = run.head();
    if (!h.computed(kHeader.box12_customs_value)) return;
    const auto total = h.text(kHeader.box22_invoice_total);
    Number box12 = number(total);
    if (!adjustment_starred(run.header)) {
        const Adjustment a = adjustment_of(run.header);
        box12 = a.negative ? subtract(total, a.amount) : add(total, a.amount);
    }
    h.put(kHeader.box12_customs_value, box12);
    h.put(kFeeBase, h.text(kHeader.box12_customs_value));
}

// Works in a chain through the item's record: transport share, national invoice value, box 45, box
// 46, each read back for the next. The header totals must be ready, and items must be taken in
// ascending order, because the last one subtracts what the earlier ones received.
void item_values(Run& run, std::size_t i) {
    auto& item = run.items[i];
    auto w = run.item(i);
    const auto& header = run.header;
    // A single item is also the last one, so the branches below test only first.
    const bool only = run.items.size() == 1, last = i + 1 == run.items.size();
    const auto costs = formats::field_bytes(header, kHeader.additional_costs_national);
    const auto box12 = formats::field_bytes(header, kHeader.box12_customs_value);
    // The other items' values, for the last item's remainder.
    auto others = [&](GoodsField f) {
        // Summing the items before i covers all the others only because this is called for the
        // last item.
        Number sum = number({});
        for (std::size_t k = 0; k < i; ++k) sum = add(sum, formats::field_bytes(run.items[k], f));
        return sum;
    };

    const auto share_field = kGoodsItem.transport_insurance_share;
    if (only)
        w.put(share_field, costs);
    else if (last)
        w.put(share_field, subtract(costs, others(share_field)));
    else
        w.put(share_field, weight_share(costs, item, header));

    const auto invoice = w.text(kGoodsItem.box42_invoice_value);
    // An item without an invoice value still carries its transport share as its national value.
    if (is_blank(invoice))
        w.put(kGoodsItem.box42_invoice_value_national, w.text(share_field));
    else
        w.put(kGoodsItem.box42_invoice_value_national,
              add(rate_times(formats::field_bytes(header, kHeader.box23_contract_rate), invoice),
                  w.text(share_field)));

    const auto national = w.text(kGoodsItem.box42_invoice_value_national);
    const bool starred = adjustment_starred(header);
    const Adjustment adjustment = adjustment_of(header);
    const auto box45 = kGoodsItem.box45_customs_value;
    // Tested before the other cases, so an item with no national value gets no box 45, even as the
    // only or last one.
    if (is_blank(national))
        w.clear(box45);
    else if (only)
        w.put(box45, box12);
    else if (last)
        w.put(box45, subtract(box12, others(box45)));
    else if (starred)
        w.put(box45, national);
    else {
        // The item bears the adjustment by weight: with 100 to subtract and a quarter of the gross
        // weight, a national value of 900 becomes 875.
        const Number part = weight_share(adjustment.amount, item, header);
        w.put(box45, adjustment.negative ? subtract(national, part) : add(national, part));
    }

    // Box 46 in whole units of a thousand, all in integers.
    std::uint64_t statistical = integer_part(w.text(box45));
    if (!starred) {
        const std::uint64_t total =
            integer_part(formats::field_bytes(header, kHeader.gross_weight_total));
        using Wide = unsigned __int128;
        // The product of two 64-bit numbers may need 128 bits, so it is widened before the
        // multiplication.
        const Wide product = Wide{grams(w.text(kGoodsItem.box35_gross_weight))} *
                             integer_part(ByteSpan(adjustment.amount));
        // A zero gross total gives a zero part instead of a division by zero.
        const Wide quotient = total == 0 ? 0 : product / total;
        const std::uint64_t part =
            quotient > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(quotient);
        // The result is held within the unsigned range: a part larger than the value gives 0 and
        // does not wrap round, and a sum that is too large stops at the maximum.
        statistical = adjustment.negative
                          ? (part > statistical ? 0 : statistical - part)
                          : (part > UINT64_MAX - statistical ? UINT64_MAX : statistical + part);
    }
    // Integer division drops the remainder: 12999 is entered as 12.
    w.put(kGoodsItem.box46_statistical_value, integer_text(statistical / kStatisticalUnit));
}

}  // namespace gtd::editor::payments
