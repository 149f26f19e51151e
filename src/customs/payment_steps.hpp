#pragma once
// The steps of the payment calculation and what they share: the records, the rules, and the
// writing of a value only into a field the declaration type leaves to the calculation.
#include <algorithm>
#include <span>

#include "customs/payment_arithmetic.hpp"
#include "customs/payment_calculation.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::editor::payments {

using formats::GoodsField;
using formats::HeaderField;
using formats::kGoodsItem;
using formats::kHeader;

inline constexpr auto kNationalMethod = "01"_cp;  // method of payment of box 47's lines
inline constexpr std::uint8_t kStar = '*', kMinus = '-';

// A record field written only when the marks leave it to the calculation.
template <std::size_t N>
struct Writer {
    const PaymentMarks& marks;
    std::array<std::uint8_t, N>& record;

    bool computed(formats::Field<N> f) const { return marks.computed(f); }
    ByteSpan text(formats::Field<N> f) const { return formats::field_bytes(record, f); }
    void put(formats::Field<N> f, const Number& value) {
        if (computed(f)) payments::put(record, f, value);
    }
    void put(formats::Field<N> f, ByteSpan value) { put(f, number(value)); }
    void clear(formats::Field<N> f) {
        if (computed(f)) formats::blank_field(record, f);
    }
};
using HeaderWriter = Writer<formats::kHeaderSize>;
using ItemWriter = Writer<formats::kGoodsItemSize>;

// The CIF/DAF adjustment in national currency (header 834): its amount and sign.
struct Adjustment {
    Number amount;
    bool negative = false;
};
Adjustment adjustment_of(const formats::HeaderRecord& header);
// "*" anywhere in the CIF/DAF adjustment (header 872): box 12 is the total invoice value.
bool adjustment_starred(const formats::HeaderRecord& header);
// "20" from class 6 on, "40" below it.
ByteSpan duty_code(const formats::HeaderRecord& header);

inline bool is(ByteSpan text, ByteSpan word) {
    return text.size() >= word.size() && std::equal(word.begin(), word.end(), text.begin());
}

struct Run {
    const PaymentRules& rules;
    formats::HeaderRecord& header;
    std::span<formats::GoodsItemRecord> items;
    std::size_t current;
    HeaderWriter head() { return {rules.marks, header}; }
    ItemWriter item(std::size_t i) { return {rules.marks, items[i]}; }
};

// --- the steps, in the order of the whole calculation
// Box 6, the contract value, the weight totals, the additional costs, the adjustment, the
// total invoice value and box 12.
void header_totals(Run& run);
// Box 12 from the total invoice value and the adjustment, into the base of 47а line 1.
void customs_value_box12(Run& run);
// 47а line 1: the customs procedures fee.
void procedures_fee(Run& run);
// Goods item i's transport share, invoice value in national currency, boxes 45 and 46.
void item_values(Run& run, std::size_t i);
// Box 47 of one goods item: duty, excise, VAT.
void item_payment_lines(const PaymentRules& rules, const formats::HeaderRecord& header,
                        formats::GoodsItemRecord& item);
// Boxes B and C: begun before the items, each item added after its own lines, ended after.
struct PaymentSummary {
    Number duty, excise, vat;
};
void begin_summary(Run& run);
void add_to_summary(Run& run, std::size_t i, PaymentSummary& sums);
void end_summary(Run& run, const PaymentSummary& sums);
// 47а line 2 and its explanation, entered into box B.
void second_fee_line(Run& run);
// The rules after the items: class 11, box 12 again, class 8, the items' fee shares.
void class11_rule(Run& run);
void box12_again(Run& run);
void class8_rule(Run& run);
void fee_shares(Run& run);

}  // namespace gtd::editor::payments
