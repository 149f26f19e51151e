#pragma once
// The commodity code of a goods item: code selection started on F2 in box 33, the typed
// code handed to it when box 33 is left changed, and the goods archive fed when box 31 is
// left.
#include "programs/declar/form_editor.hpp"

namespace gtd::editor {

// F2 on box 33: code selection for the current goods item. A cancel leaves the item as it was.
void select_commodity_code(FormEditor& editor);
// Box 33 left: a changed code runs code selection on it through queued keys.
void commodity_code_left(FormEditor& editor);
// Box 31 left while box 4 is filled: the description goes into the goods archive.
void description_left(FormEditor& editor);

}  // namespace gtd::editor
