#pragma once
// Changing screens and goods items: PgDn and PgUp through screen 1, the goods items on screen 2
// and screen 3; Ctrl-PgUp to the top, Ctrl-PgDn to the end. The box 44 lines and box 40 of an
// item go on into the next one when it has none, and box 37 (a header box shown with every
// goods item) can be edited only while goods item 1 is shown.
#include "programs/declar/form_editor.hpp"

namespace gtd::editor {

common::Step page_down(FormEditor& editor);
common::Step page_up(FormEditor& editor);
common::Step to_first_screen(FormEditor& editor);  // Ctrl-PgUp: screen 1, goods item 1
common::Step to_last_screen(FormEditor& editor);   // Ctrl-PgDn: screen 3, the last goods item

// Screen 2's box 37 fields: editable on goods item 1, computed on any other.
void mark_box37(FormEditor& editor);

}  // namespace gtd::editor
