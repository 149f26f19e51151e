#pragma once
// The customs payments of a declaration, worked out over its records: the box 22/23 totals,
// the additional costs and the CIF/DAF adjustment, box 12, the customs procedures fee of
// box 47а, every goods item's values (boxes 42, 45, 46) and its duty, excise and VAT (box 47),
// the summary of payments (boxes B and C), the second line of box 47а and the rules of the
// classes and host settings. Plain functions: records in, computed fields out; only fields the
// declaration type marks computed are written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "customs/payment_marks.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"

namespace gtd::editor {

// The payment flags of the declaration type (payment table): bit 0 charges the payment; bit 1
// of the VAT flag counts the VAT of goods with a VAT preference in box B and marks it there.
struct PaymentFlags {
    std::uint8_t duty = 0, excise = 0, vat = 0;
};

// What the calculation takes besides the records.
struct PaymentRules {
    PaymentFlags flags;
    std::array<std::uint8_t, 7> vat_rate{};  // per cent, cnf\system.cnf entry 8
    bool fee_shares = false;                 // host setting 5: the items' shares of the fee
    bool class8_without_invoice = false;     // host setting 7: class 8 clears the invoice values
    PaymentMarks marks;
};

struct PaymentDeclaration {
    formats::HeaderRecord& header;
    std::span<formats::GoodsItemRecord> items;  // in item order, at least one
    std::size_t current = 0;                    // the current goods item, from 0
};

// The whole calculation, in its order.
void recalculate_payments(const PaymentRules& rules, PaymentDeclaration d);

// Box 47 of one goods item alone, from the header as it stands.
void recalculate_item_payments(const PaymentRules& rules, const formats::HeaderRecord& header,
                               formats::GoodsItemRecord& item);

}  // namespace gtd::editor
