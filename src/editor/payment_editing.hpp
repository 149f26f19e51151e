#pragma once
// The payment calculation run from the form: the rules of the declaration type and the host's
// settings gathered, the goods items taken out of their blocks and put back; the exchange
// rates of boxes 22/23 looked up in and learnt into dat\chas.dat as their fields are left.
#include "editor/form_editor.hpp"
#include "editor/payment_calculation.hpp"

namespace gtd::editor {

// Host settings that change the calculation.
inline constexpr std::uint16_t kFeeSharesSetting = 5, kClass8Setting = 7;

PaymentRules payment_rules(FormEditor& editor);

// The whole calculation over the declaration being edited.
void recalculate_declaration(FormEditor& editor);
// Box 47 of the current goods item alone.
void recalculate_current_item(FormEditor& editor);

// The leave action of a currency, rate, value, weight or payment field.
void payment_field_left(FormEditor& editor, LeaveAction action);

}  // namespace gtd::editor
