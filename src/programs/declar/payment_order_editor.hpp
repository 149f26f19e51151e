#pragma once
// The payment order editor: the order's form on the whole screen, its fields filled in with
// the field editor; F10 saves and leaves, F5 prints, F6 the print parameters, F7 the state
// of the background printing, F3 calendar, F4 calculator, F8 notepad, F9 DOS, F1 help. Esc
// asks whether to save first.
#include "formats/payment_order_record.hpp"
#include "hostapi/host.hpp"

namespace gtd::output {

// true when the order was saved, always as doc\NNNNN.imp of file_number (the file it was
// opened from or numbered for), whatever its number field says; a number field naming another
// stored order is refused with a message and the order is not saved.
bool edit_order(Host& host, OrderRecord& order, std::uint16_t file_number);

}  // namespace gtd::output
