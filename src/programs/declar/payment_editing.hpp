#pragma once
// The payment calculation run over the declaration being edited: the rules of its type and
// the host's settings gathered, the goods items taken out of their blocks and put back; the
// exchange rates of boxes 22/23 looked up in and learnt into dat\chas.dat as their fields are
// left.
#include <array>

#include "customs/field_marks.hpp"
#include "customs/payment_calculation.hpp"
#include "formats/declaration_model.hpp"
#include "hostapi/host.hpp"
#include "programs/declar/form_fields.hpp"

namespace gtd::editor {

// Host settings that change the calculation.
inline constexpr std::uint16_t kFeeSharesSetting = 5, kClass8Setting = 7;

// The rules of the declaration's type under the form's marks and the VAT rate of the settings.
PaymentRules payment_rules(Host& host, const formats::DeclarationModel& d, const FormMarks& marks,
                           const std::array<std::uint8_t, 7>& vat_rate);

// The whole calculation over the declaration.
void recalculate_declaration(formats::DeclarationModel& d, const PaymentRules& rules);
// Box 47 of the current goods item alone.
void recalculate_current_item(formats::DeclarationModel& d, const PaymentRules& rules);

// The leave action of a currency, rate, value, weight or payment field; the national currency
// code (cnf\system.cnf entry 5) gets the rate "1". 0, or the DOS error of a rate that could
// not be learnt into dat\chas.dat (the calculation has gone on without it).
dos::Error payment_field_left(Host& host, formats::DeclarationModel& d, const PaymentRules& rules,
                              const std::array<std::uint8_t, 3>& national_currency,
                              LeaveAction action);

}  // namespace gtd::editor
