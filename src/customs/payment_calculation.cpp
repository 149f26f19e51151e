/*
 * Runs the payment steps over one declaration in a fixed order, all of them sharing its records
 * through Run. Header totals and the fee come first, then each item's values, lines and summary
 * entry, then the rules that correct the results.
 */
#include "customs/payment_calculation.hpp"

#include "customs/payment_steps.hpp"

namespace gtd::editor {

void recalculate_payments(const PaymentRules& rules, PaymentDeclaration d) {
    if (d.items.empty()) return;
    payments::Run run{rules, d.header, d.items, d.current};
    payments::header_totals(run);
    payments::procedures_fee(run);
    payments::begin_summary(run);
    payments::PaymentSummary sums{payments::number({}), payments::number({}), payments::number({})};
    for (std::size_t i = 0; i < d.items.size(); ++i) {
        payments::item_values(run, i);
        payments::item_payment_lines(rules, d.header, d.items[i]);
        payments::add_to_summary(run, i, sums);
    }
    payments::end_summary(run, sums);
    payments::class11_rule(run);
    payments::box12_again(run);
    payments::second_fee_line(run);
    // May clear the invoice total that second_fee_line takes as its base, so it follows that step.
    payments::class8_rule(run);
    payments::fee_shares(run);
}

void recalculate_item_payments(const PaymentRules& rules, const formats::HeaderRecord& header,
                               formats::GoodsItemRecord& item) {
    payments::item_payment_lines(rules, header, item);
}

}  // namespace gtd::editor
