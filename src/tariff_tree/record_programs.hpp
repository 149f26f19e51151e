#pragma once
// What the browsing programs start for the record under the cursor, handed over in the
// exchange buffer.
#include "hostapi/host.hpp"
#include "tariff_tree/tree_browser.hpp"

namespace gtd::tariff {

// Its rate card, when it is a goods item (a full code).
void show_rate_card(Host& host, TreeBrowser& browser);
// Its notes (dat\_rinfo.exe), when the list holds a record.
void show_notes(Host& host, TreeBrowser& browser);

}  // namespace gtd::tariff
