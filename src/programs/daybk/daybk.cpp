/*
 * Runs the month calendar from host check to window close. daybk_main clears the host value for
 * the run, opens the framed window and hands a Calendar to the key loop. The loop asks next_key
 * for input; paging to another month and closing a plan both end in show, which rebuilds the
 * layout and redraws. While no key comes, wait_key drives the blink of today's cell.
 */
#include "programs/daybk/daybk.hpp"

#include <chrono>
#include <optional>
#include <thread>

#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/key_labels.hpp"
#include "kit/key_loop.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/tool_keys.hpp"
#include "programs/daybk/month.hpp"
#include "programs/daybk/plan.hpp"
#include "programs/daybk/texts.hpp"

namespace gtd::tools {

namespace {

using namespace daybk;

constexpr Rect kCalendarWindow{23, 8, 55, 17};
// The frame takes one cell on each side, so the grid starts at column 24, row 9, and a window of
// 33 by 10 leaves 31 by 8 inside. Moving the window means moving the grid constants too.
static_assert(kCalendarWindow.left + 1 == kGridColumn && kCalendarWindow.top + 1 == kGridRow);
static_assert(kCalendarWindow.width() - 2 == kGridWidth &&
              kCalendarWindow.height() - 2 == kGridLines);
constexpr std::uint16_t kColourGroup = 4;
constexpr std::uint16_t kWindowColour = 0;
// How long the calendar rests between looks at the keyboard and the clock while the clock
// stands (a headless run's virtual clock moves with its polls: no rest is needed).
constexpr auto kPollPause = std::chrono::milliseconds(10);

using common::Step;

struct Calendar {
    Host& host;
    dos::Date today;
    Month shown;
    std::optional<MonthLayout> layout;
    std::optional<TodayBlink> blink;

    // Drawing comes before the blink: draw_month puts the plain attributes back, and a new
    // TodayBlink takes the cell as unswapped. A month without today leaves blink empty.
    void show() {
        layout.emplace(shown);
        draw_month(host, *layout);
        blink.reset();
        if (shown == Month{today.year, today.month})
            if (auto cell = layout->cell_of(today.day)) blink.emplace(host, *cell);
        host.refresh();
    }
    Step page(std::optional<Month> to) {
        // No month means the calendar stands at its first or last year; the screen then stays as
        // it is.
        if (to) {
            shown = *to;
            show();
        }
        return Step::go_on;
    }
    Step plan(formats::PlanDate date) {
        edit_day_plan(host, date);
        show();
        return Step::go_on;
    }
    // The next key, today's cell blinking meanwhile.
    key::Code wait_key() {
        std::uint32_t seen = host.dos().clock().ticks();
        for (;;) {
            if (auto k = host.read_key(false)) return k;
            if (blink) blink->follow();
            const std::uint32_t now = host.dos().clock().ticks();
            // Sleeps only when the clock has not moved since the last look; a new tick goes
            // straight to the next poll.
            if (now == seen) std::this_thread::sleep_for(kPollPause);
            seen = now;
        }
    }
    // A click in the window on a day opens its plan.
    key::Code take_click(const MouseState& m) {
        // Day 0 is a blank cell or a gap and opens nothing.
        if (const int day = layout->day_at(m.column, m.row))
            plan(formats::PlanDate{shown.year, shown.month, day});
        return 0;
    }
    // The next key, a click taken by the mouse policy.
    key::Code next_key() {
        const key::Code k = wait_key();
        if (k != kMouseClick) return k;
        return common::key_of_click(host, [this](const MouseState& m) { return take_click(m); });
    }
};

using common::Tool;
constexpr common::KeyAction<Calendar> kCalendarKeys[] = {
    {key::F1, common::show_help<kHelpTopic>},
    {key::F2, [](Calendar& c) { return c.page(c.shown.next()); }},
    {key::F3, [](Calendar& c) { return c.page(c.shown.previous()); }},
    {key::F4,
     [](Calendar& c) {
         // Today's date, whichever month is shown; the shown month stays afterwards.
         return c.plan(formats::PlanDate{c.today.year, c.today.month, c.today.day});
     }},
    {key::F8, common::start_tool<Tool::dos_shell>},
    {key::F9, common::start_tool<Tool::windows>},
    {key::F10, common::end_loop},
    {key::Esc, common::end_loop},
};

// The host's value stays cleared while the calendar runs and is put back however it ends.
class HostValueCleared {
  public:
    // saved_ takes the value in the initialiser list, before the body clears it.
    explicit HostValueCleared(std::uint32_t& value) : value_(value), saved_(value) { value = 0; }
    ~HostValueCleared() { value_ = saved_; }
    HostValueCleared(const HostValueCleared&) = delete;
    HostValueCleared& operator=(const HostValueCleared&) = delete;

  private:
    std::uint32_t& value_;
    std::uint32_t saved_;
};

void run_calendar(Calendar& c) {
    c.show();
    common::run_key_loop(kCalendarKeys, c, [&c] { return c.next_key(); });
}

}  // namespace

int daybk_main(Host& host) {
    if (auto checked = common::check_host(host, kDaybkName); checked != common::kExitNormal)
        return checked;
    HostValueCleared cleared(host.host_value());

    common::set_key_labels(host, kKeyLabels);
    host.open_window(kCalendarWindow);
    host.frame_window(kCalendarWindow, host.colour(kColourGroup, kWindowColour));
    // Read once: the first month shown, the blink and F4 all work from this date.
    const dos::Date today = host.dos().clock().date();
    Calendar calendar{host, today, Month{today.year, today.month}, {}, {}};
    run_calendar(calendar);
    host.close_window();
    return common::kExitNormal;
}

}  // namespace gtd::tools
