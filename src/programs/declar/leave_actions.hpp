#pragma once
// What happens when a field is left, by the descriptor's leave action: checks of enterprise
// codes and dates, the registration number, box 4, box 18 into box 21, box 19 and the
// "ОКПО РНИ" code into every goods item, the box 44 line prefixes; the actions of goods items
// and the payment calculation are handed to their parts.
#include "platform/text/cp866.hpp"
#include "programs/declar/form_editor.hpp"

namespace gtd::editor {

inline constexpr auto kWrongEnterpriseCode = "Неверный код ОКПО"_cp;

// The leave action of a field of the current screen; its changes are in the records (the
// caller shows the screen's fields again).
void run_leave_action(FormEditor& editor, const FormField& field);

// Every date of the form checked whole, on every goods item, as the form is saved: a date
// whose last part was never left is checked all the same.
void check_every_date(FormEditor& editor);

// Whether a date of 8 characters (day, month, year, two digits each) has a day of 1-31 and a
// month of 1-12; blanks around a digit are allowed.
bool date_is_sound(ByteSpan date);

}  // namespace gtd::editor
