// Box 47а: the customs procedures fee of line 1 by the kind of payment, and line 2 with its
// explanation; the rules that follow the goods items (classes 11 and 8, box 12 again, the
// items' shares of the fee).
#include <algorithm>

#include "customs/payment_steps.hpp"

namespace gtd::editor::payments {

namespace {

const auto kLine1 = formats::payment_line_parts(kHeader.box47a_line1);
const auto kLine2 = formats::payment_line_parts(kHeader.box47a_line2);
inline constexpr auto kDollars = "USD"_cp;
inline constexpr auto kFeeInDollars = "14"_cp, kStorageFee = "16"_cp, kEscortFee = "17"_cp;
inline constexpr auto kProceduresFee = "10"_cp;
inline constexpr auto kFeeShareKind = "10p"_cp;
inline constexpr auto kDollarMethod = "20"_cp, kNationalFeeMethod = "10"_cp;
inline constexpr auto kTwoPerCent = "2 "_cp, kFixedFee = "5 "_cp;
inline constexpr auto kFixedFeeDollars = "5"_cp;
inline constexpr auto kFixedFeeThreshold = "1000"_cp;
inline constexpr auto kSecondLineKind = "01"_cp, kSecondLineFactor = "20"_cp;
inline constexpr auto kExplanationStart = "0.05%x"_cp;
constexpr std::size_t kRateTextAt = 2, kRateTextWidth = 7;  // inside the 9-character rate
constexpr std::size_t kFactorDigits = 2, kRateShown = 5;
constexpr std::uint8_t kTransitClass = 11, kTemporaryImportClass = 8;

// The rate field of 47а line 1 from its third character.
std::span<std::uint8_t> rate_text(formats::HeaderRecord& header) {
    // A live view of the header, not a copy: procedures_fee reads through it what the field holds
    // after write_rate_text.
    return formats::field_bytes(header, kLine1.rate).subspan(kRateTextAt, kRateTextWidth);
}

void write_rate_text(HeaderWriter& h, ByteSpan text) {
    std::array<std::uint8_t, 9> rate;
    rate.fill(' ');
    // Text past seven characters is cut, and the two places in front stay blank.
    std::copy_n(text.begin(), std::min(text.size(), kRateTextWidth), rate.begin() + kRateTextAt);
    h.put(kLine1.rate, rate);
}

std::uint64_t sheet_fee_dollars(const formats::HeaderRecord& header) {
    auto field = [&](HeaderField f) { return formats::field_bytes(header, f); };
    // Only digits at the very start count, so a fee with a leading blank is read as 0.
    const std::uint64_t base = integer_part(field(kHeader.box47a_base_fee));
    const std::uint64_t per_sheet = integer_part(field(kHeader.box47a_sheet_fee));
    std::uint64_t extra = 0;
    if (!is_blank(field(kHeader.box4_specifications))) {
        // A filled specifications count is used whole, in place of the sheets of box 3.
        extra = integer_part(field(kHeader.box4_specifications));
    } else {
        // Box 3 is written right-aligned (" 2"): read by its digits.
        const std::uint64_t sheets = digits_value(field(kHeader.box3_sheets));
        // The base fee covers the first sheet: with a base of 25 and 10 per sheet, 3 sheets make
        // 25 + 2 x 10 = 45. The test for 0 keeps the unsigned subtraction from wrapping.
        extra = sheets > 0 ? sheets - 1 : 0;
    }
    return base + extra * per_sheet;
}

}  // namespace

void procedures_fee(Run& run) {
    auto h = run.head();
    // When the sum is not computed the whole line is left alone, including the clearing below.
    if (!h.computed(kLine1.sum)) return;
    auto& header = run.header;
    const auto kind = h.text(kLine1.kind);
    // No kind of payment chosen: no fee.
    if (is_blank(kind)) {
        // The base is not among the cleared parts and keeps its value.
        for (auto part : {kLine1.rate, kLine1.sum, kLine1.letters, kLine1.method}) h.clear(part);
        return;
    }
    const Number percentage = percent_of(h.text(kLine1.base), h.text(kHeader.box47a_percent_rate));
    const Number sheets = integer_text(sheet_fee_dollars(header));
    // The sheet fee is in dollars and has to be converted before it can be compared with the
    // percentage, which is in the currency of the base.
    const Number sheets_national = rate_times(h.text(kHeader.box23_dollar_rate), sheets);
    // Three places more than the rate text, so that USD can follow even a seven-digit number;
    // write_rate_text then keeps the first seven characters.
    std::array<std::uint8_t, kRateTextWidth + 3> shown;
    shown.fill(' ');
    // On a tie the sheet fee is taken, because first_is_larger is strict.
    if (first_is_larger(percentage, sheets_national)) {
        h.put(kLine1.sum, percentage);
        const auto rate = h.text(kHeader.box47a_percent_rate);
        // Copied at its full width, so the percentage field must not be wider than the ten places
        // of shown.
        std::copy(rate.begin(), rate.end(), shown.begin());
    } else {
        h.put(kLine1.sum, sheets_national);
        const auto digits = digits_of(sheets);
        const std::size_t n = std::min(digits.size(), kRateTextWidth);
        std::copy_n(digits.begin(), n, shown.begin());
        std::copy(kDollars.begin(), kDollars.end(), shown.begin() + static_cast<std::ptrdiff_t>(n));
    }
    h.put(kLine1.letters, h.text(kHeader.national_currency_letters));
    write_rate_text(h, shown);

    if (is(kind, kFeeInDollars)) {
        // Paid in dollars: the sum is the sheet fee as the rate shows it.
        const auto rate = rate_text(header);
        // The number ends where USD begins: "25USD" gives a sum of 25.
        auto end = std::search(rate.begin(), rate.end(), kDollars.begin(), kDollars.end());
        h.put(kLine1.sum, ByteSpan(rate.begin(), end));
        h.put(kLine1.letters, kDollars);
    }
    const bool in_dollars =
        is(kind, kFeeInDollars) || is(kind, kStorageFee) || is(kind, kEscortFee);
    h.put(kLine1.method, in_dollars ? ByteSpan(kDollarMethod) : ByteSpan(kNationalFeeMethod));

    // Tests the rate written above, so it has to come after write_rate_text.
    if (is(kind, kProceduresFee) && is(rate_text(header), kTwoPerCent)) {
        write_rate_text(h, kFixedFee);
        const auto dollar = h.text(kHeader.box23_dollar_rate);
        h.put(kLine1.sum, rate_times(dollar, kFixedFeeDollars));
        // With a dollar rate of 30 the fixed fee is 150 and the threshold 30000, so a base of
        // 29999.99 clears the line except for its kind. This comes last because the letters and
        // method set above have to go too.
        if (is_below(h.text(kLine1.base), rate_times(dollar, kFixedFeeThreshold)))
            for (auto part : {kLine1.base, kLine1.rate, kLine1.sum, kLine1.letters, kLine1.method})
                h.clear(part);
    }
}

void second_fee_line(Run& run) {
    auto h = run.head();
    // Blanked directly in the record, without asking the marks, and before the rate is tested, so
    // that no old explanation outlives its rate.
    formats::blank_field(run.header, kHeader.box47a_line2_explanation);
    const auto rate = h.text(kLine2.rate);
    if (is_blank(rate)) {
        for (auto part : {kLine2.kind, kLine2.base, kLine2.sum, kLine2.letters, kLine2.method})
            h.clear(part);
        return;
    }
    // "0.05%x", the rate's multiple of 0.05 per cent, "=", the rate.
    std::array<std::uint8_t, 15> explanation;
    // At most 14 of the 15 places are filled: 6 for the start, 2 for the multiple, 1 for the
    // equals sign and 5 for the rate.
    explanation.fill(' ');
    std::size_t n = 0;
    for (auto b : kExplanationStart) explanation[n++] = b;
    // Times 20 is the same as divided by 0.05: a rate of 0.15 gives 3 and the text "0.05%x3=0.15".
    // The loop below stops at the point, so a fraction of the multiple is dropped.
    const Number times = rate_times(rate, kSecondLineFactor);
    for (std::size_t i = 0; i < kFactorDigits && times[i] != '.' && times[i] != ' '; ++i)
        explanation[n++] = times[i];
    explanation[n++] = '=';
    for (std::size_t i = 0; i < kRateShown; ++i) explanation[n++] = rate[i];
    formats::put_field(run.header, kHeader.box47a_line2_explanation, explanation);

    h.put(kLine2.kind, kSecondLineKind);
    h.put(kLine2.base, h.text(kHeader.box22_invoice_total));
    h.put(kLine2.letters, h.text(kHeader.national_currency_letters));
    h.put(kLine2.method, kNationalMethod);
    // Reads the base back from its field, so the sum agrees with the base the form shows.
    h.put(kLine2.sum, percent_of(h.text(kLine2.base), rate));
    if (is_blank(h.text(kLine2.sum))) return;
    // The fee goes into the first line of box B whose kind is blank. If all four are taken it is
    // not listed there.
    for (int k = 1; k <= 4; ++k) {
        const auto b = formats::box_b_line(k);
        const auto c = formats::box_c_line(k);
        if (!is_blank(h.text(b.kind))) continue;
        h.put(b.kind, h.text(kLine2.kind));
        h.put(b.amount, h.text(kLine2.sum));
        h.put(b.letters, h.text(kLine2.letters));
        h.put(c.kind, h.text(kLine2.kind));
        h.put(b.separator, "-"_cp);
        h.put(c.separator, "-"_cp);
        break;
    }
}

void class11_rule(Run& run) {
    // The class is compared as a binary byte, not as digit characters.
    if (run.header[kHeader.type_class.offset] == kTransitClass)
        run.head().clear(kHeader.box12_customs_value);
}

void box12_again(Run& run) {
    // Transit declares no customs value: the class 11 rule stands.
    if (run.header[kHeader.type_class.offset] == kTransitClass) return;
    if (!run.rules.marks.used(kHeader.box12_customs_value)) return;
    // With neither a starred adjustment nor an invoice total, box 12 is left as it stands.
    if (!adjustment_starred(run.header) && is_blank(run.head().text(kHeader.box22_invoice_total)))
        return;
    customs_value_box12(run);
}

void class8_rule(Run& run) {
    // Both the class and the host setting are needed before the invoice values are cleared.
    if (run.header[kHeader.type_class.offset] != kTemporaryImportClass ||
        !run.rules.class8_without_invoice)
        return;
    run.head().clear(kHeader.box22_invoice_total);
    for (std::size_t i = 0; i < run.items.size(); ++i)
        run.item(i).clear(kGoodsItem.box42_invoice_value_national);
}

void fee_shares(Run& run) {
    if (!run.rules.fee_shares) return;
    // Old shares are blanked before the conditions below are tested, so a declaration that no
    // longer meets them does not keep its shares. With the setting off they are not touched.
    for (auto& item : run.items)
        for (auto f :
             {kGoodsItem.fee_share_kind, kGoodsItem.fee_share, kGoodsItem.fee_share_letters})
            formats::blank_field(item, f);
    auto h = run.head();
    if (run.items.size() < 2 || is_blank(h.text(kLine1.sum)) ||
        !is(h.text(kLine1.kind), kProceduresFee))
        return;
    for (auto& item : run.items) {
        formats::put_field(item, kGoodsItem.fee_share_kind, kFeeShareKind);
        // Multiplied before dividing, so that no rounded ratio enters the share: a fee of 150, an
        // item of 2000 and a box 12 of 8000 give 300000 / 8000 = 37.5. A blank box 12 gives a
        // blank share.
        const Number product = multiply(h.text(kLine1.sum),
                                        formats::field_bytes(item, kGoodsItem.box45_customs_value));
        put(item, kGoodsItem.fee_share, divide(product, h.text(kHeader.box12_customs_value)));
        formats::put_field(item, kGoodsItem.fee_share_letters, h.text(kLine1.letters));
    }
}

}  // namespace gtd::editor::payments
