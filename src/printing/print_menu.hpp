#pragma once
// The print menu of the declaration editor and its control keys: which sheets to print, the
// print parameters, and the host's background printing.
#include <cstdint>
#include <functional>
#include <span>

#include "formats/declaration_record.hpp"
#include "hostapi/host.hpp"

namespace gtd::output {

// The declaration as the editor holds it when a print command comes.
struct PrintRequest {
    const formats::HeaderRecord& header;
    std::span<const formats::GoodsItemRecord> items;  // in item order, the current one as edited
    unsigned current_sheet = 1;  // the sheet of the current goods item on the goods screen
    std::function<void()> payment_orders;  // the payment orders of the declaration
};

enum class PrintCommand : std::uint8_t {
    all_sheets,
    current_sheet,
    goods_range,
    sheet_range,
    payment_orders,
    parameters,
    spool_status,
    spool_cancel,
};

// The command of a control key of the form (Ctrl-P, -D, -T, -L, -F, -E, -W, -Q), if any.
const PrintCommand* print_command_of(key::Code k);

// F5: the menu; Esc closes it without printing.
void print_menu(Host& host, const PrintRequest& request);
// One line of the menu, without the menu.
void run_print_command(Host& host, const PrintRequest& request, PrintCommand command);

}  // namespace gtd::output
