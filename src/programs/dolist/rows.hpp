#pragma once
// The table rows with their mark colours, the current row and the information panel. Every
// routine that needs a declaration's fields answers false when its files cannot be read: the
// list then ends as after a fatal error.
#include <cstdint>

#include "programs/dolist/session.hpp"

namespace gtd::docs {

// The table's rows blank.
void clear_table(ListSession& s);
// The current entry: its row in the cursor colour by its mark, and the panel.
bool show_current(ListSession& s);
// The current row back in the row colour by its mark (before the cursor leaves it).
void leave_current(ListSession& s);
// Scrolls the table rows one line up (the bottom row cleared) or down (the top row cleared).
void scroll_table_up(ListSession& s);
void scroll_table_down(ListSession& s);
// Draws one entry in its table row, in the row colour by its mark.
bool draw_row(ListSession& s, std::uint16_t entry);

}  // namespace gtd::docs
