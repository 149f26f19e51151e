#pragma once
// The plan of one day in its own window over the calendar: the page of the day's file edited
// with the host's text editor until Esc, then stored (or the file removed when left blank).
#include "formats/day_plan.hpp"
#include "hostapi/host.hpp"

namespace gtd::tools::daybk {

void edit_day_plan(Host& host, formats::PlanDate date);

}  // namespace gtd::tools::daybk
