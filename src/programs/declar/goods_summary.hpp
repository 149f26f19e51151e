#pragma once
// The summary of goods items (F9): a window listing every item's code, invoice value,
// packages and weights with the declaration's totals below, the four figures edited in place,
// and the current item's description editable in the lower part of the window.
#include <cstdint>

#include "hostapi/types.hpp"
#include "programs/declar/form_editor.hpp"

namespace gtd::editor {

// The window for n goods items: columns 8-72, 19 rows for five items or more and one row less
// for each item fewer, centred on the 24 rows above the key line.
Rect goods_summary_window(std::uint16_t items);

// Shown only for a declaration of two items or more.
void show_goods_summary(FormEditor& editor);

}  // namespace gtd::editor
