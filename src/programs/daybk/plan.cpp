/*
 * Lets the user edit one day's page in a window and writes it back only when it changed.
 * edit_day_plan loads the page before opening the window, runs the host's field editor on a
 * working copy until ends_plan sees Esc, then compares the copy with the loaded page. Esc does not
 * discard anything: the key that ends the edit also leads to the store.
 */
#include "programs/daybk/plan.hpp"

#include <algorithm>
#include <cstdio>

#include "kit/mouse_policy.hpp"
#include "kit/save_texts.hpp"
#include "programs/daybk/texts.hpp"

namespace gtd::tools::daybk {

namespace {

constexpr Rect kPlanWindow{15, 7, 66, 19};
constexpr std::uint16_t kColourGroup = 4;
constexpr std::uint16_t kPlanColour = 0x0D;
constexpr std::uint8_t kPageColumn = 16, kPageRow = 8;
static_assert(kPageColumn + formats::kDayPlanWidth <= kPlanWindow.right);
static_assert(kPageRow + formats::kDayPlanLines <= kPlanWindow.bottom);

// " DD.MM.YYYY "
std::array<std::uint8_t, 12> plan_title(formats::PlanDate date) {
    // The remainders hold the widths: 5 March 1995 gives 05.03.1995 with a blank on each side, 12
    // characters, and the terminating zero still fits in 16.
    char text[16];
    std::snprintf(text, sizeof text, " %02d.%02d.%04d ", date.day % 100, date.month % 100,
                  date.year % 10000);
    std::array<std::uint8_t, 12> title;
    std::copy_n(text, title.size(), title.begin());
    return title;
}

// Esc or the right button; the plan is stored either way.
bool ends_plan(Host& host, FieldEditEnd end) {
    return common::key_of_edit(host, end) == key::Esc;
}

}  // namespace

void edit_day_plan(Host& host, formats::PlanDate date) {
    dos::Files& files = host.dos().files;
    const auto loaded = formats::load_day_plan(files, date);
    // A failed read ends here, before a window is open that would need closing.
    if (!loaded) return host.message(common::file_read_error(formats::day_plan_path(date)));
    const formats::DayPlanPage stored = *loaded;
    formats::DayPlanPage page = stored;

    host.open_window(kPlanWindow);
    host.frame_window(kPlanWindow, host.colour(kColourGroup, kPlanColour));
    host.title_window(plan_title(date));
    // The first pass starts the edit afresh; an end that does not count as Esc goes round again
    // with resume set and the same page.
    for (bool resume = false;; resume = true) {
        const FieldEdit field{.column = kPageColumn,
                              .row = kPageRow,
                              .text = page,
                              .width = formats::kDayPlanWidth,
                              .lines = formats::kDayPlanLines,
                              .resume = resume};
        if (ends_plan(host, host.edit_field(field))) break;
    }
    // An unchanged page is left as it is on disk.
    if (page != stored && formats::store_day_plan(files, date, page) != dos::error::none)
        host.message(kPlanNotStored);
    host.close_window();
}

}  // namespace gtd::tools::daybk
