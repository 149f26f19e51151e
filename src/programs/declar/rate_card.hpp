#pragma once
// The rate card of a goods item's code (host function 29h), from the form and the summary.
#include "formats/declaration_goods_item.hpp"
#include "hostapi/host.hpp"

namespace gtd::editor {

// Hands the code's nine digits (box 33 without its dots) at bytes 3-11 of a 20-byte block
// through the exchange buffer and asks the host for the card.
void show_rate_card(Host& host, const formats::GoodsItemRecord& item);

}  // namespace gtd::editor
