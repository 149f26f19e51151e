#pragma once
// The payment order jobs of the declaration editor: a new order, and editing, deleting or
// printing a stored one chosen from the order chooser.
#include <cstdint>
#include <optional>

#include "formats/payment_order_record.hpp"
#include "hostapi/host.hpp"

namespace gtd::output {

// A new order with the next number, today's date and the payer from cnf\dekl.cnf, edited.
int new_order_job(Host& host);
int edit_order_job(Host& host);
int delete_order_job(Host& host);
int print_order_job(Host& host);

// The order chooser over doc\*.imp; nullopt when there is none (the operator was told) or
// the operator ended it.
std::optional<std::uint16_t> choose_order(Host& host);

// The payer as cnf\dekl.cnf gives it: name (entry 1), code (entry 5), the account (entry 6
// from its fifth character up to the first blank) and the bank code (entry 8 from its
// fifth character). A missing or unreadable file leaves them blank.
void put_payer_defaults(Host& host, OrderRecord& order);

}  // namespace gtd::output
