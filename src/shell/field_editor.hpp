#pragma once
// The host's field editor (host function 1Fh): edits a text buffer in place on the screen,
// lines x width characters, until a key that is not editing ends it.
//
// Overwrite mode, Ins toggles insert (the rest of the line moves right, its last character
// drops off). Left, Right, Home, End move within the line (End: after its last non-blank);
// Backspace deletes left of the cursor and Del at it, the line closing up with a blank at its
// end. Typing at the last place of a line stays there, except that in an area of several
// lines it goes on to the next line; Up and Down move between the lines of an area, Enter goes
// to the start of the next line. Every other key ends the edit and is returned: Enter on the
// last line, Up on the first, Down on the last, Tab, Shift-Tab, Esc, PgUp, PgDn, function,
// Ctrl and Alt keys; a mouse click ends it too. Digits-only fields take 0-9, '.', '-' and
// blank and ignore other characters.
#include <cstdint>

#include "hostapi/types.hpp"
#include "shell/console.hpp"

namespace gtd::shell {

class FieldEditor {
  public:
    // host function 1Fh; resume continues at the cursor (and mode) where the previous edit of
    // a field at the same place ended
    FieldEditEnd edit(Console& console, const FieldEdit& field);

  private:
    struct Place {
        std::uint8_t column = 0, row = 0;
        int line = 0, position = 0;
        bool insert = false;
        bool valid = false;
    };
    Place last_;
};

// The characters a digits-only field takes.
bool digits_only_accepts(std::uint8_t ch);

}  // namespace gtd::shell
