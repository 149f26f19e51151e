// Boxes B and C, the summary of payments: the procedures fee of 47а, then the duty, excise and
// VAT of all goods items, each line with its box C counterpart.
#include <algorithm>

#include "customs/payment_steps.hpp"

namespace gtd::editor::payments {

namespace {

const auto kLine1 = formats::payment_line_parts(kHeader.box47a_line1);
inline constexpr auto kFeeInDollars = "14"_cp, kExcise = "27"_cp, kVat = "28"_cp;
inline constexpr auto kDeferredMethod = "02"_cp;
inline constexpr auto kConditionalMark = "У"_cp;
inline constexpr auto kSeparator = "-"_cp;
constexpr std::uint8_t kVatPreferenceYes = 0x04;
// How end_summary cuts the rate text: two bytes are skipped, the next three are the amount, and
// the rest is searched for at most three letters.
constexpr std::size_t kRateTextAt = 2, kShownAmount = 3, kShownLetters = 3;
constexpr int kLines = 4;

bool counts_conditional_vat(const PaymentRules& rules) {
    return (rules.flags.vat & formats::payment_flag::second) != 0;
}
bool has_vat_preference(const formats::GoodsItemRecord& item) {
    return (item[kGoodsItem.item_flags.offset] & kVatPreferenceYes) != 0;
}

}  // namespace

void begin_summary(Run& run) {
    auto h = run.head();
    const auto b1 = formats::box_b_line(1);
    h.put(b1.kind, h.text(kLine1.kind));
    if (is(h.text(kLine1.kind), kFeeInDollars)) {
        h.clear(b1.amount);
        h.clear(b1.letters);
    } else {
        h.put(b1.amount, h.text(kLine1.sum));
        h.put(b1.letters, h.text(kLine1.letters));
    }
    const ByteSpan kinds[] = {duty_code(run.header), kExcise, kVat};
    for (int k = 2; k <= kLines; ++k) {
        const auto b = formats::box_b_line(k);
        h.put(b.kind, kinds[k - 2]);
        h.clear(b.amount);
        h.put(b.letters, h.text(kHeader.national_currency_letters));
    }
    // The mark follows the current item alone, not all items. The bounds test comes first because
    // current may lie outside the list, and then the mark is blank.
    const bool marked = run.current < run.items.size() &&
                        has_vat_preference(run.items[run.current]) &&
                        counts_conditional_vat(run.rules);
    const ByteSpan mark = marked ? ByteSpan(kConditionalMark) : ByteSpan{};
    h.put(formats::box_b_line(kLines).mark, mark);
    h.put(formats::box_c_line(kLines).mark, mark);
}

// Reads the sums from the item's record, so the item's box 47 lines must be calculated before this
// call.
void add_to_summary(Run& run, std::size_t i, PaymentSummary& sums) {
    const auto& item = run.items[i];
    auto sum_of = [&](int k) { return formats::field_bytes(item, formats::box47_line(k).sum); };
    sums.duty = add(sums.duty, sum_of(1));
    sums.excise = add(sums.excise, sum_of(2));
    // The VAT of an item with the preference bit counts only when the type's second VAT flag is
    // set; duty and excise are added either way.
    if (counts_conditional_vat(run.rules) || !has_vat_preference(item))
        sums.vat = add(sums.vat, sum_of(3));
}

// Enters the sums, completes the box C lines and then empties every line that has no amount. It
// needs the kinds begin_summary wrote.
void end_summary(Run& run, const PaymentSummary& sums) {
    auto h = run.head();
    h.put(formats::box_b_line(2).amount, sums.duty);
    h.put(formats::box_b_line(3).amount, sums.excise);
    h.put(formats::box_b_line(4).amount, sums.vat);
    for (int k = 1; k <= kLines; ++k) {
        const auto b = formats::box_b_line(k);
        const auto c = formats::box_c_line(k);
        h.put(c.kind, h.text(b.kind).first(2));
        h.put(b.separator, kSeparator);
        h.put(c.separator, kSeparator);
        // The test reads the field back instead of the sum: an amount the marks keep from the
        // calculation still decides whether its line stays.
        if (!is_blank(h.text(b.amount))) continue;
        for (auto part : {b.kind, b.mark, b.separator, b.amount, b.letters}) h.clear(part);
        for (auto part : {c.kind, c.mark, c.separator}) h.clear(part);
    }
    // A deferred fee: box B shows the fee as 47а's rate writes it.
    if (is(h.text(kLine1.method), kDeferredMethod)) {
        // Done after the loop, so the blank test above has already judged the line by its earlier
        // amount.
        const auto b1 = formats::box_b_line(1);
        const auto rate = h.text(kLine1.rate).subspan(kRateTextAt);
        h.put(b1.amount, rate.first(kShownAmount));
        std::array<std::uint8_t, kShownLetters> letters;
        letters.fill(' ');
        std::size_t n = 0;
        // Blanks are skipped and the letters close up to the left: " A B" becomes "AB ".
        for (auto ch : rate.subspan(kShownAmount))
            if (ch != ' ' && n < letters.size()) letters[n++] = ch;
        h.put(b1.letters, letters);
    }
}

}  // namespace gtd::editor::payments
