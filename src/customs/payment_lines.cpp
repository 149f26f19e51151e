// Box 47 of a goods item: the duty, the excise and the VAT lines, each the larger of its ad
// valorem and specific sums where both exist, and lines whose rate the operator types.
#include "customs/payment_steps.hpp"

namespace gtd::editor::payments {

namespace {

inline constexpr auto kExcise = "27"_cp, kVat = "28"_cp, kNoPreference = "00"_cp;
inline constexpr auto kConditionalMark = "У"_cp;
constexpr std::uint8_t kFullRateLetter = "л"_cp[0];
constexpr std::size_t kFullRateLetterAt = 2;  // in field 4 of the country record
constexpr std::uint8_t kOriginAnswersYes = 0x02, kVatPreferenceYes = 0x04;
constexpr std::uint8_t kCountryVatClass = 2;  // up to this class the country of origin owes VAT
constexpr std::size_t kTypedRateWidth = 7;

struct Line {
    ItemWriter& w;
    formats::GoodsPaymentLine f;

    void clear() {
        for (auto part : {f.kind, f.mark, f.base, f.rate, f.sum, f.letters, f.method})
            w.clear(part);
    }
    ByteSpan sum() const { return w.text(f.sum); }
    // The line's sum written; a blank one clears the line, a filled one gets its currency and
    // method of payment.
    void finish(const Number& sum, const formats::HeaderRecord& header) {
        w.put(f.sum, sum);
        if (is_blank(w.text(f.sum))) {
            clear();
            return;
        }
        w.put(f.letters, formats::field_bytes(header, kHeader.national_currency_letters));
        w.put(f.method, kNationalMethod);
    }
};

// The ad valorem sum against the specific one: the larger goes in, and a specific sum shows
// the quantity as the base and its rate per unit as the rate.
Number larger_of(Line& line, ByteSpan base, ByteSpan percent, ByteSpan unit_rate,
                 const formats::HeaderRecord& header, const formats::GoodsItemRecord& item) {
    const Number ad_valorem = percent_of(base, percent);
    const Number specific =
        per_unit_sum(formats::field_bytes(header, kHeader.ecu_rate),
                     formats::field_bytes(item, kGoodsItem.ecu_quantity), unit_rate);
    if (first_is_larger(ad_valorem, specific)) {
        line.w.put(line.f.base, base);
        line.w.put(line.f.rate, percent_rate_text(percent));
        return ad_valorem;
    }
    line.w.put(line.f.base, formats::field_bytes(item, kGoodsItem.ecu_quantity));
    line.w.put(line.f.rate, unit_rate_text(unit_rate));
    return specific;
}

// The share of the procedures fee that falls on the item: 47а sum x box 45 / box 12.
Number fee_part(const formats::HeaderRecord& header, const formats::GoodsItemRecord& item) {
    const Number product = multiply(
        formats::field_bytes(header, formats::payment_line_parts(kHeader.box47a_line1).sum),
        formats::field_bytes(item, kGoodsItem.box45_customs_value));
    return divide(product, formats::field_bytes(header, kHeader.box12_customs_value));
}

// The typed rate's first characters, leading blanks read as zeros.
Number typed_rate(ByteSpan rate) {
    Number n = number(rate.first(std::min(rate.size(), kTypedRateWidth)));
    for (std::size_t i = 0; i < kTypedRateWidth && n[i] == ' '; ++i) n[i] = '0';
    return n;
}

}  // namespace

void item_payment_lines(const PaymentRules& rules, const formats::HeaderRecord& header,
                        formats::GoodsItemRecord& item) {
    ItemWriter w{rules.marks, item};
    Line duty{w, formats::box47_line(1)}, excise{w, formats::box47_line(2)},
        vat{w, formats::box47_line(3)};
    duty.clear();
    excise.clear();
    vat.clear();
    const auto customs_value = w.text(kGoodsItem.box45_customs_value);
    const std::uint8_t flags = item[kGoodsItem.item_flags.offset];
    const bool vat_preference = (flags & kVatPreferenceYes) != 0;

    if ((rules.flags.duty & formats::payment_flag::first) &&
        is(w.text(kGoodsItem.box36_preference), kNoPreference)) {
        w.put(duty.f.kind, duty_code(header));
        const bool full =
            item[kGoodsItem.box34_country_field4.offset + kFullRateLetterAt] == kFullRateLetter;
        const Number percent = rate_operand(
            w.text(full ? kGoodsItem.duty_full_percent : kGoodsItem.duty_preferential_percent));
        const Number unit_rate = rate_operand(
            w.text(full ? kGoodsItem.duty_full_ecu : kGoodsItem.duty_preferential_ecu));
        duty.finish(larger_of(duty, customs_value, percent, unit_rate, header, item), header);
    }

    const Number fee = fee_part(header, item);
    if (rules.flags.excise & formats::payment_flag::first) {
        w.put(excise.f.kind, kExcise);
        const Number base = add(add(fee, customs_value), duty.sum());
        excise.finish(larger_of(excise, base, rate_operand(w.text(kGoodsItem.excise_percent)),
                                rate_operand(w.text(kGoodsItem.excise_ecu)), header, item),
                      header);
    }

    const bool preference_allows =
        is(w.text(kGoodsItem.box36_vat_preference), kNoPreference) || vat_preference;
    const bool owed =
        (header[kHeader.type_class.offset] <= kCountryVatClass && (flags & kOriginAnswersYes)) ||
        (rules.flags.vat & formats::payment_flag::first);
    if (preference_allows && owed) {
        w.put(vat.f.kind, kVat);
        if (vat_preference) w.put(vat.f.mark, kConditionalMark);
        const Number base = add(add(add(fee, customs_value), duty.sum()), excise.sum());
        w.put(vat.f.base, base);
        const Number vat_rate = rate_operand(rules.vat_rate);
        w.put(vat.f.rate, percent_rate_text(vat_rate));
        vat.finish(percent_of(base, vat_rate), header);
    }

    // A rate the operator types makes the line's own sum.
    for (Line* line : {&duty, &excise, &vat}) {
        if (!rules.marks.editable(line->f.rate) || !w.computed(line->f.sum)) continue;
        w.put(line->f.sum, percent_of(w.text(line->f.base), typed_rate(w.text(line->f.rate))));
    }
}

}  // namespace gtd::editor::payments
