#pragma once
// The payment rules a stored declaration's type gets as the form opens on it, without the form:
// the flags, class and field marks of box 1's type in dat\graf.dat (the built-in marks when it
// has none) and the VAT rate of cnf\system.cnf. The installation builder computes its sample
// declarations with them.
#include "customs/payment_calculation.hpp"
#include "platform/dos/files.hpp"

namespace gtd::editor {

// The class goes into header byte 0, as the form puts it there; host settings 5 and 7 are
// given, since only the host keeps them.
PaymentRules stored_type_rules(dos::Files& files, formats::HeaderRecord& header, bool fee_shares,
                               bool class8_without_invoice);

}  // namespace gtd::editor
